#!/bin/sh
# Installe ce qui manque, construit, puis lance tous les tests : une fois en construction normale,
# une fois sous AddressSanitizer et UndefinedBehaviorSanitizer.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)

"$racine/tools/dependances.sh"

tester() {
    dossier="$racine/$1"
    shift
    cmake -S "$racine" -B "$dossier" -G Ninja "$@"
    cmake --build "$dossier"
    ctest --test-dir "$dossier" --output-on-failure -j 2
}

tester build -DCMAKE_BUILD_TYPE=RelWithDebInfo
tester build-sanitiseurs -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITISEURS=ON
