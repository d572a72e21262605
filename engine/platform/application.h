// The application object: the host creates exactly one, asks it for its rendering-context attributes,
// calls its launch hook once and its background and foreground hooks as the app is left and resumed.
#pragma once

#include <string>

namespace petal {

// What the rendering context is asked for; the host makes the context from them.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 0;
    int stencilBits = 0;
    int multisamplingCount = 0;  // 0 = no multisampling
};

class Application {
public:
    // Registers this object as the process's application; only one may exist at a time.
    Application();
    // Shuts the audio engine down.
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application constructed and not yet destroyed, or nullptr.
    static Application* getInstance();

    // Called by the host before the rendering context is made; fills the attributes with setGLContextAttrs().
    virtual void initGLContextAttrs() {}
    const GLContextAttrs& getGLContextAttrs() const { return glContextAttrs_; }
    void setGLContextAttrs(const GLContextAttrs& attrs) { glContextAttrs_ = attrs; }

    // Called once the context and the director exist; false aborts the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Opens a web page in the system browser through the installed UrlOpener; false if it could not start.
    [[nodiscard]] bool openURL(const std::string& url);

private:
    GLContextAttrs glContextAttrs_;
};

}  // namespace petal
