# The browser build's libraries: built from Debian's source packages into HEXLAY_WEB_DEPS by scripts/web.sh
# (SDL2, SDL2_ttf, SDL2_mixer, FreeType, SQLite, Bullet, Recast/Detour), plus the header-only libraries of the
# host, linked into HEXLAY_WEB_DEPS/hostinclude. The targets carry the native build's names, so that the
# engine and the game link the same way in both builds.
set(HEXLAY_WEB_DEPS "${PROJECT_SOURCE_DIR}/build-web/deps" CACHE PATH "Prefix of the browser build's libraries")
function(hexlay_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${ARGN})
endfunction()
# Static libraries of the prefix, by file: the toolchain's search paths do not cover it.
function(hexlay_web_link name)
  foreach(lib ${ARGN})
    target_link_libraries(${name} INTERFACE "${HEXLAY_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
endfunction()
set(include "${HEXLAY_WEB_DEPS}/include")
hexlay_web_library(PkgConfig::SDL2 "${include}" "${include}/SDL2")
hexlay_web_link(PkgConfig::SDL2 SDL2)
hexlay_web_library(PkgConfig::SDL2_TTF "${include}/SDL2")
hexlay_web_link(PkgConfig::SDL2_TTF SDL2_ttf freetype)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE PkgConfig::SDL2)
hexlay_web_library(PkgConfig::SDL2_MIXER "${include}/SDL2")
hexlay_web_link(PkgConfig::SDL2_MIXER SDL2_mixer)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE PkgConfig::SDL2)
hexlay_web_library(PkgConfig::BULLET "${include}/bullet")
hexlay_web_link(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
hexlay_web_library(SQLite::SQLite3 "${include}")
hexlay_web_link(SQLite::SQLite3 sqlite3)
hexlay_web_library(nlohmann_json::nlohmann_json "${HEXLAY_WEB_DEPS}/hostinclude")
hexlay_web_library(glm::glm "${HEXLAY_WEB_DEPS}/hostinclude")
hexlay_web_library(CLI11::CLI11 "${HEXLAY_WEB_DEPS}/hostinclude")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
foreach(lib Recast Detour DetourCrowd)
  add_library(${lib} STATIC IMPORTED GLOBAL)
  set_target_properties(${lib} PROPERTIES IMPORTED_LOCATION "${HEXLAY_WEB_DEPS}/lib/lib${lib}.a")
  target_include_directories(${lib} INTERFACE "${HEXLAY_WEB_DEPS}/include/recastnavigation")
endforeach()

# C++ exceptions in WebAssembly; the routines' awaiters need no tail calls.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
add_compile_definitions(HEXLAY_WEB=1)
# wasm-ld links whole archives as the native linker does (the component types register from static initialisers).
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The page's program: hexlay.js with hexlay.wasm and hexlay.data (the resources and the UI font), loaded by
# web/shell.html. WebGL 2 only; the save folder is the browser's stored file system (IDBFS, mounted by the page).
function(hexlay_web_page target)
  set(font "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "The UI font packed into the page's data")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # SDL's audio needs two of emscripten's own JS functions; their '$' names go through a file, not the shell.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=[FS,callMain]" -sINVOKE_RUN=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/library_funcs.json"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/Resources@/Resources"
    "SHELL:--preload-file ${font}@/fonts/ui.ttf")
  configure_file(${PROJECT_SOURCE_DIR}/web/shell.html ${CMAKE_CURRENT_BINARY_DIR}/index.html COPYONLY)
endfunction()
