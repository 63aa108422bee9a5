# The counting check of the packaging tests, sourced by each: check DESCRIPTION COMMAND... runs the command and
# reports and counts its outcome in $checks and $failures.
failures=0
checks=0
check() {
  what=$1
  shift
  checks=$((checks + 1))
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
