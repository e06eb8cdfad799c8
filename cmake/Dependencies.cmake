# Third-party libraries, all from Debian packages (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(GLM REQUIRED IMPORTED_TARGET glm)

# Standalone asio is header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(deps_asio INTERFACE)
target_include_directories(deps_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(deps_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(deps_asio INTERFACE Threads::Threads)

# Recast/Detour ships no CMake or pkg-config file.
find_path(RECAST_INCLUDE_DIR DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(deps_recast INTERFACE)
target_include_directories(deps_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(deps_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# cpp-httplib: the test servers, and the room server's matchmaking calls. Debian builds it as a
# shared library (with OpenSSL, zlib and brotli); its compile definitions must match that build, so
# they come from its pkg-config file.
find_path(HTTPLIB_INCLUDE_DIR httplib.h)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# websocketpp and msgpack-c are header-only: the room server's WebSocket and its payloads.
find_path(WEBSOCKETPP_INCLUDE_DIR websocketpp/client.hpp REQUIRED)
find_path(MSGPACK_INCLUDE_DIR msgpack.hpp REQUIRED)
add_library(deps_websocket INTERFACE)
target_include_directories(deps_websocket SYSTEM INTERFACE ${WEBSOCKETPP_INCLUDE_DIR} ${MSGPACK_INCLUDE_DIR})
target_compile_definitions(deps_websocket INTERFACE MSGPACK_NO_BOOST)

# The global allocator of the client's own programs (the runner and the benchmarks): mimalloc keeps
# the many small strings and records of decoded payloads cheap. "system" keeps the C library's
# malloc. Tests and sanitizer builds always use the C library's (AddressSanitizer replaces malloc).
set(GAME_ALLOCATOR "mimalloc" CACHE STRING "Global allocator of the runner and the benchmarks: mimalloc or system")
set_property(CACHE GAME_ALLOCATOR PROPERTY STRINGS mimalloc system)
if(GAME_SANITIZE OR GAME_FUZZ)
  set(GAME_ALLOCATOR "system")
endif()
if(GAME_ALLOCATOR STREQUAL "mimalloc")
  find_package(mimalloc 2 REQUIRED)
elseif(NOT GAME_ALLOCATOR STREQUAL "system")
  message(FATAL_ERROR "GAME_ALLOCATOR must be mimalloc or system, not ${GAME_ALLOCATOR}")
endif()

if(GAME_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GAME_BENCH)
  find_package(benchmark REQUIRED)
endif()
