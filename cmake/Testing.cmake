# Tests come from one helper so that every test links the same libraries and carries a label.
#   mz_add_test(NAME name LABEL core|gui|cli|smoke SOURCES ... LIBS ... [REAL_FORMS])
# REAL_FORMS: some suites of the program (those named RealForm...) read the real VB6 forms of
# ../shared/fixtures beside the checkout; they carry the label realforms instead, and skip with a
# line that says so when the folder is missing.
include(GoogleTest)
find_package(GTest REQUIRED)

# Tests and their support code name their own headers by path ("tests/support/TempFolder.h") and may
# reach every layer.
add_library(mz_test_sources INTERFACE)
mz_expose(mz_test_sources tests fuzz)

function(mz_add_test)
    cmake_parse_arguments(T "REAL_FORMS" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    target_link_libraries(${T_NAME} PRIVATE mz_options mz_test_sources GTest::gtest GTest::gtest_main ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE MZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 MZ_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
                                                 MZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(env QT_QPA_PLATFORM=offscreen ${T_ENVIRONMENT})
    if(T_REAL_FORMS)
        gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 TEST_FILTER "-RealForm*"
                             PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
        gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 TEST_FILTER "RealForm*"
                             PROPERTIES LABELS realforms TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
    else()
        gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
                             PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
    endif()
endfunction()
