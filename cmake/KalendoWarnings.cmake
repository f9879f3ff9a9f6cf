# One place for the warning flags of every target we own; third-party code never links this.
add_library(kalendo_warnings INTERFACE)
target_compile_options(kalendo_warnings INTERFACE -Wall -Wextra -Werror)
target_compile_definitions(kalendo_warnings INTERFACE QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
