# Helpers that give every area the same shape: one library per folder under src/, one test
# executable per folder under tests/. Sources are picked up from the folder, so adding a file
# needs no edit here.

set(GAME_WARNINGS -Wall -Wextra -Wpedantic -Werror)
# GCC 12 at -O3 reports -Wrestrict inside libstdc++'s string concatenation where there is no
# overlap (a known false positive of that release); our code gains nothing from it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND GAME_WARNINGS -Wno-restrict)
  # The same release also reports -Warray-bounds and -Wmaybe-uninitialized at -O3 inside
  # std::vector and std::variant where the lower levels see nothing; in the benchmark build they stay
  # warnings rather than stopping it.
  list(APPEND GAME_WARNINGS $<$<CONFIG:Release>:-Wno-error=array-bounds> $<$<CONFIG:Release>:-Wno-error=maybe-uninitialized>)
endif()

set(GAME_SANITIZER_FLAGS "")
if(GAME_SANITIZE OR GAME_FUZZ)
  set(GAME_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()
if(GAME_FUZZ)
  list(APPEND GAME_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
endif()

function(game_apply_flags target)
  target_compile_options(${target} PRIVATE ${GAME_WARNINGS} ${GAME_SANITIZER_FLAGS})
  if(GAME_SANITIZER_FLAGS)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# game_library(<target> DEPS <targets...>)
# Builds every .cpp of the calling folder into a static library. Headers are included as
# "platform/core/World.h", "model/records/BinSerializer.h", ... from src/.
function(game_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # A sub-folder with a CMakeLists.txt of its own is a library of its own.
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS nested)
    get_filename_component(nested_dir ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
    list(FILTER headers EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    game_apply_flags(${target})
    if(GAME_SANITIZER_FLAGS)
      target_link_options(${target} INTERFACE -fsanitize=address,undefined)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Test programs build cheaper than the libraries they test: less optimisation and line tables only
# for debug information (enough for a failure's stack). The libraries keep their flags, so what a
# battle computes is the same in tests as in the game.
set(GAME_TEST_FLAGS "")
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(GAME_TEST_FLAGS $<$<CONFIG:RelWithDebInfo,Release>:-O1> -g1)
endif()

# game_tests(<name> DIR <folder under tests/> DEPS <targets...> [TIMEOUT <seconds>] [COST <weight>])
# One GoogleTest executable per tests/ folder, registered with CTest test by test. TIMEOUT, for
# tests that play in real time, replaces the preset's limit for each of them. COST starts a
# program's tests before the others where ctest has no timings yet (a fresh clone), so that long
# ones do not run alone at the end.
function(game_tests name)
  cmake_parse_arguments(ARG "" "DIR;TIMEOUT;COST" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  game_apply_flags(${target})
  target_compile_options(${target} PRIVATE ${GAME_TEST_FLAGS})
  set(properties ENVIRONMENT "GAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_COST)
    list(APPEND properties COST ${ARG_COST})
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()

# game_fuzzer(<name> SOURCE <file> DEPS <targets...>)
function(game_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  set(target fuzz_${name})
  add_executable(${target} ${ARG_SOURCE})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_compile_options(${target} PRIVATE ${GAME_WARNINGS} -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_property(GLOBAL APPEND PROPERTY GAME_FUZZERS ${target})
endfunction()

# game_global_allocator(<executable>)
# Makes GAME_ALLOCATOR the executable's malloc and operator new: the shared mimalloc exports them, so
# linking it (kept even though nothing names it) replaces them for the whole program, the C and C++
# libraries it loads included. Static libraries never carry this: only the real programs choose.
function(game_global_allocator target)
  if(GAME_ALLOCATOR STREQUAL "mimalloc")
    target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed" mimalloc "-Wl,--pop-state")
  endif()
endfunction()

# game_benchmark(<name> SOURCES <files...> DEPS <targets...>)
function(game_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(target bench_${name})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  game_apply_flags(${target})
  game_global_allocator(${target})
endfunction()
