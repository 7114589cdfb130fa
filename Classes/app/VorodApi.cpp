#include "app/VorodApi.h"

#include "app/GameApp.h"

extern "C" {

int vorod_create(const VorodConfig* config) { return config ? GameApp::getInstance().create(*config) : 2; }
void vorod_destroy(void) { GameApp::getInstance().destroy(); }
int vorod_attach_window(void* sdlWindow) { return GameApp::getInstance().attachWindow(sdlWindow); }
int vorod_attach_offscreen(void) { return GameApp::getInstance().attachOffscreen(); }
void vorod_resize(int frameWidth, int frameHeight) { GameApp::getInstance().resize(frameWidth, frameHeight); }
void vorod_touch(int phase, int touchId, float x, float y) { GameApp::getInstance().touch(phase, touchId, x, y); }
void vorod_touch_pixels(int phase, int touchId, float px, float py) {
    GameApp::getInstance().touchPixels(phase, touchId, px, py);
}
void vorod_key(int key) { GameApp::getInstance().key(key); }
void vorod_app_event(int event) { GameApp::getInstance().appEvent(event); }
int vorod_is_running(void) { return GameApp::getInstance().isRunning() ? 1 : 0; }
void vorod_step(float dt) { GameApp::getInstance().step(dt); }
int vorod_screenshot(const char* path) { return GameApp::getInstance().screenshot(path); }
const char* vorod_dump_state(void) { return GameApp::getInstance().dumpState(); }
}
