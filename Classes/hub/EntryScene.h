#pragma once
// What the entry scenes (logo, start menu, notice board) share: the scene around a root layer, the popup
// poll, their sounds, the cover art, their teardown, picture buttons that stay tappable without art, and
// the way into the world. Missing art never fails here: a missing picture gives an empty node of the size
// the layout expects. Main thread only.

#include "engine/Geometry.h"
#include "engine/Selectors.h"

#include <string>

namespace engine {
class Layer;
class Node;
class Object;
class Scene;
} // namespace engine
class Button;

namespace entry_scene {

// Lists and edit boxes share the root's priority: registered after it, they are asked first. Buttons
// sit one step above.
constexpr int kRootTouchPriority = -128;
constexpr int kControlTouchPriority = -129;
constexpr float kPopUpPollSeconds = 0.5f;
constexpr int kButtonSound = 500;

// A new scene with `root` as child 0 at its centre, and the back-key layer beside it when asked.
engine::Scene* sceneWithRoot(engine::Layer* root, bool backKey);
// Shows the first queued popup over `layer` when none is up.
void pollPopUps(engine::Node* layer);
// The start menu's music (volume 0.5) and the effects 500 to 502 (volume 1.0), each when its switch is on.
void preloadAudio(bool music, bool sound);
// "music/<number>.mp3".
void playEffect(int number);

// Where the logo sits on the cover: its top 32 points below the cover's top on a 480-point window,
// moved up by three eighths of any extra window height.
engine::Point logoPosition(const engine::Size& cover, const engine::Size& logo);
// A node the size of the cover with the cover centred in it (tag 0), and the logo (tag 1) when asked.
engine::Node* makeCoverNode(bool withLogo);

// The standard button: the picture `image` with the picture `title` centred on it; without the picture
// the button keeps `fallback` as its size, so it can still be tapped.
Button* pictureButton(engine::Object* target, engine::SEL_MenuHandler handler, const char* image, const char* title,
                      int touchPriority, const engine::Size& fallback = engine::Size(120, 40));

// Unused effect frames, the children and every cached texture go (each entry scene's destructor).
void releaseSceneArt(engine::Node* layer);

// Makes the world scene, builds its hub with the loading overlay up and runs it; logged when scene 6 has no
// factory.
void enterWorld(const char* from);

} // namespace entry_scene
