# One INTERFACE target carries the language standard and the warning policy; every target links it.
add_library(mz_options INTERFACE)
target_compile_features(mz_options INTERFACE cxx_std_20)
target_compile_options(mz_options INTERFACE -Wall -Wextra -Werror -Wpedantic -Wshadow -Wnon-virtual-dtor)
target_include_directories(mz_options INTERFACE ${PROJECT_SOURCE_DIR})
# GCC 12 at -O3 warns that a string literal joined to a temporary std::string may overlap itself
# (GCC bug 105329, fixed in GCC 13); with -Werror that false report would stop a Release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(mz_options INTERFACE -Wno-restrict)
endif()

option(MZ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MZ_SANITIZE)
    target_compile_options(mz_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(mz_options INTERFACE -fsanitize=address,undefined)
endif()
