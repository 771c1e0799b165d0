#pragma once

#include <cstdio>
#include <cstdlib>

// Une propriété qui ne tient pas arrête le programme : libFuzzer garde alors l'entrée fautive,
// et le rejeu d'un corpus dans CTest échoue en nommant la condition.
#define EXIGER(condition) ((condition) ? void() : fuzz::manquement(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void manquement(const char* condition, const char* fichier, int ligne)
{
    std::fprintf(stderr, "%s:%d : exigence non tenue : %s\n", fichier, ligne, condition);
    std::abort();
}

} // namespace fuzz
