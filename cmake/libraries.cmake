# The outside libraries. All come from the Debian packages in tools/packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Freetype REQUIRED)
find_package(pugixml REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
# Only its header, which lies beside SDL2's: the game loads the mixing library when it opens the sound device.
pkg_check_modules(mixer REQUIRED SDL2_mixer)
pkg_check_modules(imgui REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)

# A precompiled header serves only targets that agree on the macros which it reads. SDL's feature macros add
# nothing to what the compiler defines for C++.
set_target_properties(PkgConfig::sdl PROPERTIES INTERFACE_COMPILE_OPTIONS "")
add_compile_definitions(FMT_SHARED)
