# One INTERFACE target carries the language standard and the warning policy; every target links it.
add_library(mz_options INTERFACE)
target_compile_features(mz_options INTERFACE cxx_std_20)
target_compile_options(mz_options INTERFACE -Wall -Wextra -Werror -Wpedantic -Wshadow -Wnon-virtual-dtor)
target_include_directories(mz_options INTERFACE ${PROJECT_SOURCE_DIR})

option(MZ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MZ_SANITIZE)
    target_compile_options(mz_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(mz_options INTERFACE -fsanitize=address,undefined)
endif()
