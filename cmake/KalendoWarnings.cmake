# One place for the warning flags of every target we own; third-party code never links this.
# Warnings are errors in our own development and CI builds (test.sh turns the option on), not in
# every build: a packager's compiler or optimisation level may warn where ours does not.
option(KALENDO_WERROR "Treat compiler warnings in our code as errors" OFF)
add_library(kalendo_warnings INTERFACE)
target_compile_options(kalendo_warnings INTERFACE -Wall -Wextra $<$<BOOL:${KALENDO_WERROR}>:-Werror>)
target_compile_definitions(kalendo_warnings INTERFACE QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
