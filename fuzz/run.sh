#!/bin/sh
# Fuzzes the table-file reader with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#   fuzz/run.sh [seconds]        (default 180)
# Builds into build-fuzz/ with clang; the corpus starts from the fixture tables and a few real tables and
# grows in build-fuzz/corpus. A crash or leak stops the run and leaves the input as build-fuzz/crash-*.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
seconds=${1:-180}
mkdir -p "$out/corpus"

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" -I"$root/game" \
    "$root/fuzz/table_file_fuzz.cpp" "$root/game/data/json_record_reader.cpp" "$root/game/data/level_config_json_data.cpp" "$root/engine/core/log.cpp" \
    -o "$out/table_file_fuzz"

cp "$root"/tests/data/fixtures/Config/*.json "$out/corpus/"
for f in LanguageJsonData LevelConfigJsonData ZhutiJsonData LevelJsonData1 LevelJsonData300; do
    [ -f "$root/Resources/Config/$f.json" ] && cp "$root/Resources/Config/$f.json" "$out/corpus/"
done

cd "$out"
exec ./table_file_fuzz -max_total_time="$seconds" -dict="$root/fuzz/json.dict" -max_len=8192 \
    -print_final_stats=1 corpus
