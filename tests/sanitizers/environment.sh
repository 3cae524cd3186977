# Sourced before ctest runs an instrumented build (test.sh, .ci/run): every
# test, and every program a test starts, stops at the first sanitizer report,
# and leaks inside the system's own libraries (Qt, fontconfig) are left to
# them by lsan.supp. A leak of ours still fails the test.
KRV_SANITIZER_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$KRV_SANITIZER_DIR/lsan.supp:print_suppressions=0"
