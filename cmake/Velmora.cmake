# Build helpers shared by every folder of the project.

function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Adds every sub-folder of DIR that holds a CMakeLists.txt (at any depth), in path order.
function(velmora_add_subdirectories dir)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(f IN LISTS lists)
    get_filename_component(d ${f} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# velmora_module(NAME LAYER engine|game|optional [DEPS ...])
# A static library of the .cpp files directly in the current folder. Engine
# modules include as "engine/<module>/X.h"; game modules as "<subsystem>/X.h".
function(velmora_module name)
  cmake_parse_arguments(A "" "LAYER" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(scope PUBLIC)
    velmora_warnings(${name})
  else()
    # Header-only (or not yet written) module.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src/platform ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} ${A_DEPS})
  if(A_LAYER STREQUAL "optional")
    # Built where its platform is present; linked only by what names it.
  elseif(A_LAYER STREQUAL "engine")
    set_property(GLOBAL APPEND PROPERTY VELMORA_ENGINE_MODULES ${name})
  else()
    # Only the game knows where its own sources are.
    target_compile_definitions(${name} ${scope} VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY VELMORA_GAME_MODULES ${name})
  endif()
endfunction()

# A static library of one layer that links every module registered for it.
function(velmora_add_aggregate name property source)
  get_property(mods GLOBAL PROPERTY ${property})
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/${source})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src/platform ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${mods})
  velmora_warnings(${name})
endfunction()

# velmora_test(NAME [LIBS ...]): one GoogleTest program from the .cpp files of
# the current folder, registered with CTest test by test. Tests run headless.
function(velmora_test name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VELMORA_BINARY_DIR="${PROJECT_BINARY_DIR}"
                                             VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  velmora_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # One ENVIRONMENT pair per variable: a ;-list is split apart on the way
    # through the discovery script.
    PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=dummy
               ENVIRONMENT SDL_AUDIODRIVER=dummy
               ENVIRONMENT VELMORA_BINARY_DIR=${PROJECT_BINARY_DIR}
               TIMEOUT 600)
endfunction()

# velmora_bench(NAME [LIBS ...]): one Google Benchmark program from the current folder.
function(velmora_bench name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  velmora_warnings(${name})
endfunction()
