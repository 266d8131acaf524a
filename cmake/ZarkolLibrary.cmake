# zarkol_library(NAME SOURCES ... [DEPENDS ...])
# One static library per source folder, named zarkol_<folder>, included as "folder/file.h".
function(zarkol_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(zarkol_${name} STATIC ${ARG_SOURCES})
  target_include_directories(zarkol_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(zarkol_${name} PRIVATE -Wall -Wextra -Wpedantic)
  target_compile_definitions(zarkol_${name} PUBLIC
    ZARKOL_VERSION="${PROJECT_VERSION}"
    ZARKOL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  target_link_libraries(zarkol_${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# zarkol_test(NAME SOURCES ... [DEPENDS ...]): one GoogleTest program, registered with CTest.
function(zarkol_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

# zarkol_benchmark(NAME SOURCES ... [DEPENDS ...])
function(zarkol_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
