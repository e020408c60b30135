# One INTERFACE target for the Qt libraries and programs, linked privately, so that their own sources
# are held to it: no text becomes a QString, nor a QString bytes, without saying in which encoding
# (code-page bytes go through editor/CodePageText.h, UTF-8 through fromStdString or fromUtf8); no signal
# is connected to a slot that would narrow its arguments; and no functor is connected without a context
# object that ends the connection with it (Qt 6.7 and later enforce the last one at compile time).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(mz_qt_options INTERFACE)
target_link_libraries(mz_qt_options INTERFACE mz_options Qt6::Widgets)
target_compile_definitions(mz_qt_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
                                                   QT_NO_CONTEXTLESS_CONNECT)
