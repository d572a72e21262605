# The page (scripts/web.sh build): the engine with its web backends, the game, the host's portable parts
# and the page's own host entry, compiled with Emscripten into index.html, .js, .wasm and the asset package.
# Libraries come from VELMORA_WEB_DEPS (web/build_deps.sh); the art and sounds from VELMORA_WEB_ASSETS
# (a native build's assets/).
set(VELMORA_WEB_DEPS "${CMAKE_BINARY_DIR}/../deps" CACHE PATH "zlib, libpng, pugixml and nlohmann-json built for the page")
set(VELMORA_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "The native build's asset folder")

add_library(velmora_web_deps INTERFACE)
target_include_directories(velmora_web_deps SYSTEM INTERFACE ${VELMORA_WEB_DEPS}/include)
target_link_libraries(velmora_web_deps INTERFACE
    ${VELMORA_WEB_DEPS}/lib/libpng.a ${VELMORA_WEB_DEPS}/lib/libz.a ${VELMORA_WEB_DEPS}/lib/libpugixml.a)
add_library(nlohmann_json::nlohmann_json ALIAS velmora_web_deps)

# The engine without its desktop backends (SDL2 window and mixer, EGL, xdg-open).
file(GLOB_RECURSE PETAL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
list(FILTER PETAL_SOURCES EXCLUDE REGEX "/(sdl_[^/]*|egl_context|desktop_url_opener)\\.cpp$")
add_library(petal STATIC ${PETAL_SOURCES})
target_include_directories(petal PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(petal PUBLIC velmora_web_deps)

add_subdirectory(plugins)
add_subdirectory(game)

# The host's runner, script, state dump and screens; the page has its own entry, canvas and no SDL window.
file(GLOB HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/*.cpp)
list(FILTER HOST_SOURCES EXCLUDE REGEX "/(main|dialog_canvas_cairo|watchdog|desktop_window)\\.cpp$")
add_executable(velmora_page ${HOST_SOURCES} ${CMAKE_SOURCE_DIR}/web/main.cpp
    ${CMAKE_SOURCE_DIR}/web/dialog_canvas_web.cpp)
target_link_libraries(velmora_page PRIVATE velmora_game)
set_target_properties(velmora_page PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/www)
target_link_options(velmora_page PRIVATE
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sENVIRONMENT=web -sMINIFY_HTML=0
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/index.html"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
    "SHELL:--preload-file ${VELMORA_WEB_ASSETS}@/assets")
set_property(TARGET velmora_page APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js)
