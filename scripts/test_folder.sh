#!/bin/bash
# The tests of one folder of tests/ (and the folders under it), run headless
# from an existing build: bash scripts/test_folder.sh register
#                          bash scripts/test_folder.sh documents/highschool -- --gtest_repeat=2
# The test executables hold every folder's cases, so the folder's test suites
# are read from its sources and given to the executable as a filter. Arguments
# after "--" go to the executable. VELMORA_TEST_PG, when set, reaches the
# server-engine cases as in the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:?name a folder of tests/, e.g. register or documents/highschool}"
shift
[[ "${1:-}" == "--" ]] && shift
[[ -d "tests/$folder" ]] || { echo "no folder tests/$folder" >&2; exit 2; }

# The suites the folder's sources define: TEST(Suite, …), TEST_F, TEST_P and
# the typed tests; a parameterised suite's cases are named Prefix/Suite.Case.
mapfile -t suites < <(grep -rhoE '^\s*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\(\s*[A-Za-z0-9_]+' "tests/$folder" \
    --include='*.cpp' | sed -E 's/.*\(\s*//' | sort -u)
((${#suites[@]})) || { echo "tests/$folder defines no test" >&2; exit 2; }
filter=""
for s in "${suites[@]}"; do filter+="${filter:+:}$s.*:*/$s.*:$s/*"; done

# The platform layer's folders are in their own executable.
case "${folder%%/*}" in
data | os | workbook | report | ui) exe=build/tests/velmora_platform_tests ;;
*) exe=build/tests/velmora_tests ;;
esac
[[ -x "$exe" ]] || { echo "$exe is not built: bash scripts/build.sh" >&2; exit 2; }
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$exe" --gtest_filter="$filter" "$@"
