// La lecture des réponses par le client RouterOS de l'application : les octets arrivent morceau
// par morceau (voir `FluxEnMorceaux`) dans son `ByteReader`, la boucle d'événements tourne entre
// deux morceaux, et `lirePhrase` lit phrase après phrase jusqu'à la fermeture. Il doit lire ce
// que lit le décodeur du routeur simulé, et finir toujours par une erreur de transport : une
// faute de protocole, ou la connexion fermée.

#include "entree.h"
#include "exiger.h"

#include "routeros/erreurs.h"
#include "routeros/lecture_phrase.h"
#include "routeros/protocole.h"

#include <QCoreApplication>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr qsizetype sansLimite = std::numeric_limits<qsizetype>::max() / 2;

struct Lecture {
    QList<QStringList> phrases;
    std::optional<QString> erreur;
    bool finie = false;
};

QCoro::Task<> toutLire(std::shared_ptr<ByteReader> lecteur, Lecture* lecture)
{
    try {
        while (true)
            // Sans limite de taille : l'entrée, petite, borne déjà la lecture.
            lecture->phrases.append(co_await lirePhrase(lecteur, sansLimite));
    } catch (const ErreurTransport& e) {
        lecture->erreur = e.message();
    }
    lecture->finie = true;
}

// Les événements en attente, jusqu'à ce qu'il n'y en ait plus : la lecture reprend depuis la
// boucle après chaque réveil du lecteur.
void tournerLaBoucle()
{
    for (int tour = 0; tour < 4; ++tour)
        QCoreApplication::processEvents();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // La boucle d'événements de tout le processus : `lirePhrase` reprend par elle.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const auto entree = fuzz::FluxEnMorceaux::depuis(donnees, taille);

    // Aucun délai ne doit tomber pendant l'essai : seuls les octets et la fermeture comptent.
    const auto lecteur = std::make_shared<ByteReader>(std::chrono::hours(1));
    Lecture lecture;
    const QCoro::Task<> tache = toutLire(lecteur, &lecture);
    for (const QByteArrayView morceau : entree.morceaux()) {
        lecteur->add(morceau.toByteArray());
        tournerLaBoucle();
    }
    lecteur->close();
    tournerLaBoucle();
    EXIGER(lecture.finie);

    protocole::DecodeurPhrases decodeur;
    decodeur.ajouter(entree.flux);
    QList<QStringList> attendues;
    while (const auto phrase = decodeur.suivante())
        attendues.append(*phrase);
    EXIGER(lecture.phrases == attendues);
    EXIGER(lecture.erreur.has_value());
    if (decodeur.enErreur())
        EXIGER(lecture.erreur->startsWith(QStringLiteral("Protocol error: ")));
    else
        EXIGER(*lecture.erreur == QStringLiteral("Connexion fermée par le routeur"));
    return 0;
}
