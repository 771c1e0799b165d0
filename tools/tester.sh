#!/bin/sh
# Installe ce qui manque, construit, puis lance tous les tests : une fois en construction normale,
# dont on fait et vérifie aussi le paquet Debian, une fois sous AddressSanitizer et
# UndefinedBehaviorSanitizer.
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
# Le paquet, fait de ce que la construction normale vient de tester : rien n'est recompilé.
"$racine/tools/paquet.sh" build
tester build-sanitiseurs -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITISEURS=ON
