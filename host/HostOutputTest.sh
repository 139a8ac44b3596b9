#!/usr/bin/env bash
# The console host reports output it could not write (a full device, a closed standard
# output) on standard error and exits with 1, and whatever it echoes of its input (a command
# name, an option, a path, a script's error) comes back escaped and bounded.
#
#   bash HostOutputTest.sh MOXHOST
set -u
host=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect WHAT STATUS ERRORS: the last run (its exit in $status, its standard error in
# $errors) exited with STATUS and wrote exactly ERRORS to standard error.
expect() {
  if [ "$status" != "$2" ] || [ "$errors" != "$3" ]; then
    printf 'FAILED: %s: exit %s, standard error:\n%s\n--- expected exit %s and\n%s\n' "$1" "$status" "$errors" "$2" "$3"
    failed=1
  fi
}

printf "print('a line');\n" >"$work/prints.js"
line="moxmediatypes.TimeToTimecode 1800 29.97 29.97 -d"
full="moxhost: cannot write to standard output: No space left on device"
closed="moxhost: cannot write to standard output: Bad file descriptor"

# The same runs write normally.
errors=$("$host" -e "$line" --script "$work/prints.js" 2>&1 >/dev/null); status=$?; expect "a run to /dev/null" 0 ""
# A command line's output, a script's print, the listing and the help, each to a full
# device and to a closed standard output.
for run in "-e:$line" "--script:$work/prints.js" "--list" "--help"; do
  args=("${run%%:*}"); [ "$run" != "${run#*:}" ] && args+=("${run#*:}")
  errors=$("$host" "${args[@]}" 2>&1 >/dev/full); status=$?; expect "${args[*]} >/dev/full" 1 "$full"
  errors=$("$host" "${args[@]}" 2>&1 >&-); status=$?; expect "${args[*]} >&-" 1 "$closed"
done

# Control bytes and bytes that are no UTF-8 come back as escapes, valid UTF-8 (é) as it is,
# a backslash doubled.
errors=$("$host" -e $'moxmediatypes.\e[31m\xff\xc3\xa9\xc2\x85\\x 1' 2>&1 >/dev/null); status=$?
expect "an unknown command of odd bytes" 1 'moxhost: no such command: moxmediatypes.\x1b[31m\xff'$'\xc3\xa9''\u0085\\x'
# 100 KB of raw escapes come back as 64 of them and "...".
errors=$("$host" -e "$(head -c 100000 /dev/zero | tr '\0' '\033')" 2>&1 >/dev/null); status=$?
expect "a 100 KB command name" 1 "moxhost: no such command: $(printf '\\x1b%.0s' {1..64})..."
errors=$("$host" $'--\e]0;title\a' 2>&1 >/dev/null); status=$?
errors=${errors%%$'\n'*}
expect "an unknown option of control bytes (its first line)" 2 "moxhost: unknown option '--\\x1b]0;title\\x07'"
missing="$work/no"$'\e'"such.js"
shown="$work/no\\x1bsuch.js"
errors=$("$host" --script "$missing" 2>&1 >/dev/null); status=$?
expect "a missing script named with control bytes" 1 "moxhost: $shown: IOError: cannot read the script file $shown"
printf "throw new Error('\\\\x1b[2J cleared');\n" >"$work/throws.js"
errors=$("$host" --script "$work/throws.js" 2>&1 >/dev/null); status=$?
expect "a script error of control bytes" 1 "moxhost: $work/throws.js:1: Error: \\x1b[2J cleared"

exit $failed
