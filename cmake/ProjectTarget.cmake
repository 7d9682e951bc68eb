# Warnings and sanitizers for the project's own targets (never for third-party code).
function(deephaul_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  if(DEEPHAUL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(DEEPHAUL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# deephaul_library(name SOURCES ... DEPS ...): a static library of the project, rooted at the
# source tree so headers are included as "engine/core/Scene.h".
function(deephaul_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  deephaul_target_options(${name})
endfunction()

# deephaul_test(name SOURCES ... DEPS ...): a GoogleTest program registered with ctest.
function(deephaul_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} deephaul_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  deephaul_target_options(${name})
  # GoogleTest and the maths headers are in nearly every test file; parsed once per program.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> "${PROJECT_SOURCE_DIR}/engine/core/Math.h" <functional> <memory>
                            <string> <vector>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "DEEPHAUL_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()
