// Le rejeu des corpus sans libFuzzer : chaque fichier des dossiers donnés passe une fois par la
// cible. C'est ce que lance CTest, avec g++ comme avec les sanitiseurs, pour qu'une faute
// corrigée le reste.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);
// Facultative, comme pour libFuzzer : la mise en place du processus, avant la première entrée.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::filesystem::path> fichiersDe(const std::filesystem::path& chemin)
{
    std::vector<std::filesystem::path> fichiers;
    if (std::filesystem::is_directory(chemin)) {
        for (const auto& entree : std::filesystem::directory_iterator(chemin)) {
            if (entree.is_regular_file())
                fichiers.push_back(entree.path());
        }
        // Un ordre fixe : une faute se rejoue de la même façon d'une machine à l'autre.
        std::sort(fichiers.begin(), fichiers.end());
    } else if (std::filesystem::is_regular_file(chemin)) {
        fichiers.push_back(chemin);
    }
    return fichiers;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::size_t rejoues = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& fichier : fichiersDe(argv[i])) {
            std::ifstream flux(fichier, std::ios::binary);
            const std::vector<char> octets{std::istreambuf_iterator<char>(flux),
                                           std::istreambuf_iterator<char>()};
            std::fprintf(stderr, "%s\n", fichier.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(octets.data()),
                                   octets.size());
            ++rejoues;
        }
    }
    std::printf("%zu entrées rejouées\n", rejoues);
    // Un corpus vide ou un chemin faux ne prouve rien : c'est un échec.
    return rejoues > 0 ? 0 : 1;
}
