// Where the game's files live: the writable directory (settings, saved images, logs) and the asset search
// path that relative asset names are looked up in.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace petal {

class FileSystem {
public:
    // The engine's file system (petal::Engine::files()), made with the default writable directory (not
    // created until it is set with setWritablePath) and no search paths.
    // Configure it on the game thread before other threads read it (the image saver reads the writable path).
    FileSystem();

    // The writable directory, without a trailing slash: files inside it are getWritablePath() + "/" + name.
    const std::string& getWritablePath() const { return writablePath_; }
    // Sets (and creates, with its parents, if missing) the writable directory, kept as an absolute path (a
    // relative one is taken from the working directory). A trailing slash is dropped.
    // Returns false, keeping the path, when the directory cannot be created.
    [[nodiscard]] bool setWritablePath(const std::string& dir);
    // $XDG_DATA_HOME/velmora when XDG_DATA_HOME is an absolute path, else ~/.local/share/velmora.
    static std::string defaultWritablePath();

    // Asset search path, tried in order. Entries are directories; a trailing slash is dropped.
    void addSearchPath(const std::string& dir);
    void setSearchPaths(const std::vector<std::string>& dirs);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute name is returned as it is; a relative one as "<dir>/<name>" for the first search path
    // where that file exists; "" when it is found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    // True when `path` (absolute, or relative and found through the search path) is an existing regular file.
    bool isFileExist(const std::string& path) const;
    // Whole contents of the file found as fullPathForFilename() finds it; nullopt when absent or unreadable.
    std::optional<std::string> getContents(const std::string& name) const;

    // Back to the default writable directory (not created) and an empty search path (tests).
    void reset();

private:
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};

}  // namespace petal
