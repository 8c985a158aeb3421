#pragma once
// Everything a screen needs to get its art and build its standard widgets, in one include.

#include "SkeletonFramework/Kit/Resource/KitTime.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/ResourceName.h"
#include "SkeletonFramework/Kit/Resource/SpriteComposition.h"
#include "SkeletonFramework/Kit/Resource/SpriteEffects.h"
#include "SkeletonFramework/Kit/Resource/Utf8Text.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
