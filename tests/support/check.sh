# The one way the shell tests report, sourced by each of them:
#   some command; check "what it shows" $?
#   check "what it shows" "$(some condition; echo $?)" "details shown only on failure"
# prints "ok: …" or "FAIL: …" and notes a failure; a script ends with
# `exit $fail`.
fail=0
check() {  # description, status (0 = ok), details shown on failure
    if [ "$2" -ne 0 ]; then
        echo "FAIL: $1"
        [ -n "${3:-}" ] && printf '%s\n' "$3"
        fail=1
    else
        echo "ok: $1"
    fi
    return 0
}
