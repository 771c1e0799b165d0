#!/bin/sh
# Installe ce qui manque, construit et ouvre l'application.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)

"$racine/tools/dependances.sh"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$racine/build"
exec "$racine/build/src/vantrel"
