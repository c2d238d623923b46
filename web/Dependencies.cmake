# FreeType, libpng, zlib and brotli as scripts/web builds them for WebAssembly under
# RASKELT_WEB_DEPS, under the names the native build gets from pkg-config.
set(RASKELT_WEB_DEPS "" CACHE PATH "Where scripts/web installed the WebAssembly libraries")
if(NOT EXISTS "${RASKELT_WEB_DEPS}/lib/libfreetype.a")
  message(FATAL_ERROR "No WebAssembly FreeType under RASKELT_WEB_DEPS; build with scripts/web")
endif()

add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
target_include_directories(PkgConfig::FREETYPE INTERFACE "${RASKELT_WEB_DEPS}/include/freetype2")
add_library(PkgConfig::LIBPNG INTERFACE IMPORTED)
target_include_directories(PkgConfig::LIBPNG INTERFACE "${RASKELT_WEB_DEPS}/include")
target_link_libraries(PkgConfig::FREETYPE INTERFACE
  "${RASKELT_WEB_DEPS}/lib/libfreetype.a" "${RASKELT_WEB_DEPS}/lib/libpng16.a"
  "${RASKELT_WEB_DEPS}/lib/libbrotlidec.a"
  "${RASKELT_WEB_DEPS}/lib/libz.a")
target_link_libraries(PkgConfig::LIBPNG INTERFACE
  "${RASKELT_WEB_DEPS}/lib/libpng16.a" "${RASKELT_WEB_DEPS}/lib/libz.a")

# nlohmann-json's header, copied beside them: its package would add the host's /usr/include.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${RASKELT_WEB_DEPS}/json")

# The core reports its faults as exceptions: WebAssembly's own, which cost nothing until one is
# thrown (emscripten's JavaScript ones send every call that may throw through a JavaScript
# wrapper; the glyph grid took 9.5 ms instead of 5.8 at 12 pt). Every browser that the page's
# policy lets compile WebAssembly at all ('wasm-unsafe-eval') has them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The core's SSE2 paths as WebAssembly SIMD (emscripten's SSE2 headers map them onto it).
add_compile_options(-msimd128 -msse2)
