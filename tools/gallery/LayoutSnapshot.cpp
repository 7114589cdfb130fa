/*
 * Loads a layout file into a widget tree, shows it over a dark background in a scene of its own,
 * runs one frame and saves the drawing as a PNG. It borrows the shared Director, resetting it
 * first and again after the picture is saved.
 */
#include "LayoutSnapshot.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

using namespace engine;

bool LayoutSnapshot::render(const std::string& relativeFile, const std::string& outputPng) {
    Director& director = Director::getInstance();
    director.reset();
    director.setFrameSize(Size(720.f, 1280.f));
    director.setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FixedWidth);
    std::unique_ptr<OffscreenBackend> target = OffscreenBackend::create(720, 1280);
    if (!target) return false;
    Widget* root = LayoutReader::getInstance().widgetFromFile(relativeFile);
    if (!root) {
        Log::error("gallery: layout did not load: " + relativeFile);
        // Leaves without the closing reset; the reset at the top of the next render covers that.
        return false;
    }
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 20, 28, 255)), -1);
    UILayer* layer = UILayer::create();
    layer->addWidget(root);
    scene->addChild(layer);
    director.runWithScene(scene);
    // The scene gets one frame of updates before it is drawn.
    director.mainLoop(1.f / 60.f);
    director.drawScene(*target);
    const bool saved = target->savePng(outputPng);
    director.reset();
    return saved;
}
