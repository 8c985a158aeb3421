#pragma once
// An atlas in the package cut from the overlay tests' effect strip: its frames renamed, 16 pixels square,
// for screens that play numbered effects.

#include "../KitFiles.h"
#include "OverlayScene.h"

#include "app/TextUtils.h"

#include <string>
#include <vector>

namespace test_support {

// The atlas `base` ("effect/effect_3201") whose frames are `frames`.
inline void packageAtlas(const KitFiles& files, const std::string& base, const std::vector<std::string>& frames) {
    const std::string strip = kArtRoot + "/effect/effect_1@2x";
    std::string plist = KitFiles::read(strip + ".plist");
    for (std::size_t i = 0; i < frames.size(); ++i)
        Replace_all_distinct(plist, strFormat("effect_1_%02zu.png", i), frames[i]);
    const std::string texture = base.substr(base.rfind('/') + 1) + "@2x.png";
    Replace_all_distinct(plist, "effect_1@2x.png", texture);
    files.packaged(base + "@2x.plist", plist);
    files.packaged(base + "@2x.png", KitFiles::read(strip + ".png"));
}

// The numbered effect `n` with `count` frames "effect_n_00.png"...
inline void packageEffect(const KitFiles& files, int n, int count) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(strFormat("effect_%d_%02d.png", n, i));
    packageAtlas(files, strFormat("effect/effect_%d", n), frames);
}

} // namespace test_support
