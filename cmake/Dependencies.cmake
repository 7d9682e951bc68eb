# Every dependency comes from a Debian package (scripts/bootstrap installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)

find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(deephaul_glm INTERFACE)
target_include_directories(deephaul_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(deephaul_glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
add_library(deephaul_cli11 INTERFACE)
target_include_directories(deephaul_cli11 SYSTEM INTERFACE ${CLI11_INCLUDE_DIR})

if(DEEPHAUL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DEEPHAUL_BENCH)
  find_package(benchmark REQUIRED)
  # The peer of the physics broadphase benchmark (Box2D's dynamic tree); only bench_physics links it.
  pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
endif()
