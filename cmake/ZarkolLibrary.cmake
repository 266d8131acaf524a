# The warnings every target of the project compiles with: libraries, programs, tests and
# benchmarks alike.
set(ZARKOL_WARNINGS -Wall -Wextra -Wpedantic)

# zarkol_library(NAME SOURCES ... [DEPENDS ...])
# One static library per source folder, named zarkol_<folder>, included as "folder/file.h".
function(zarkol_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(zarkol_${name} STATIC ${ARG_SOURCES})
  target_include_directories(zarkol_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(zarkol_${name} PRIVATE ${ZARKOL_WARNINGS})
  # Craters and prepared maps must come out bit for bit the same on every machine, so no
  # compiler may fuse a multiply and an add where the source does not.
  target_compile_options(zarkol_${name} PUBLIC -ffp-contract=off)
  target_compile_definitions(zarkol_${name} PUBLIC
    ZARKOL_VERSION="${PROJECT_VERSION}"
    ZARKOL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  target_link_libraries(zarkol_${name} PUBLIC ${ARG_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY ZARKOL_LAYERED_TARGETS zarkol_${name})
endfunction()

# zarkol_test(NAME SOURCES ... [DEPENDS ...]): one GoogleTest program, registered with CTest;
# its tests carry the program's name as their label (ctest -L NAME).
function(zarkol_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZARKOL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 LABELS ${name})
endfunction()

# zarkol_benchmark(NAME SOURCES ... [DEPENDS ...])
function(zarkol_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZARKOL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# zarkol_folder(NAME [DEPENDS ...] [VIEW_DEPENDS ...] [EXCLUDE_DIRS ...])
# Builds every .cpp under the calling folder into zarkol_NAME, except the views (files
# ending in _view.cpp or _panel.cpp), which go into zarkol_NAME_views; that library draws
# with ImGui and exists only in the windowed build, so the simulation never links it.
function(zarkol_folder name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;VIEW_DEPENDS;EXCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${ARG_EXCLUDE_DIRS})
    list(FILTER all_sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  set(view_sources ${all_sources})
  list(FILTER view_sources INCLUDE REGEX "_(view|panel)\\.cpp$")
  set(core_sources ${all_sources})
  list(FILTER core_sources EXCLUDE REGEX "_(view|panel)\\.cpp$")
  if(NOT core_sources)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} has no sources yet")
  endif()
  zarkol_library(${name} SOURCES ${core_sources} DEPENDS ${ARG_DEPENDS})
  if(ZARKOL_PRESENTATION AND view_sources)
    zarkol_library(${name}_views SOURCES ${view_sources} DEPENDS zarkol_${name} ${ARG_VIEW_DEPENDS})
  endif()
endfunction()

# zarkol_folder_tests(NAME [DEPENDS ...] [EXCLUDE_DIRS ...]): every .cpp of the calling test
# folder (but those under EXCLUDE_DIRS) in one program.
function(zarkol_folder_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${ARG_EXCLUDE_DIRS})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(sources)
    zarkol_test(${name}_tests SOURCES ${sources} DEPENDS ${ARG_DEPENDS})
  endif()
endfunction()
