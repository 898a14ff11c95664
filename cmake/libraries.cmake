# The outside libraries. packages.txt names the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Svg Network Test)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Boost 1.74 REQUIRED)

# Each becomes the target PkgConfig::<name>.
foreach(name sqlite3 geos proj freetype2 fontconfig libdeflate libgsf-1 pugixml libzip libsecret-1 libsodium
             libpng)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${name})
endforeach()

# Only the position-independent build of AGG can go into a shared library.
find_path(AGG_INCLUDE agg_basics.h PATH_SUFFIXES agg2 REQUIRED)
find_library(AGG_LIBRARY NAMES agg_pic agg REQUIRED)
add_library(agg INTERFACE IMPORTED)
target_include_directories(agg INTERFACE ${AGG_INCLUDE})
target_link_libraries(agg INTERFACE ${AGG_LIBRARY})
