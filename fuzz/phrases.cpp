// Le décodeur de phrases de RouterOS (octets → mots → phrases, au fil de l'arrivée des octets)
// que partagent le routeur simulé et les mesures : un flux tel qu'un pair, hostile ou non,
// l'enverrait, d'un bloc puis en morceaux (voir `FluxEnMorceaux`).

#include "entree.h"
#include "exiger.h"

#include "routeros/protocole.h"

#include <QList>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

struct Lecture {
    QList<QStringList> phrases;
    bool erreur = false;
};

// Tire toutes les phrases complètes du décodeur.
void vider(protocole::DecodeurPhrases& decodeur, Lecture& lecture)
{
    while (const auto phrase = decodeur.suivante())
        lecture.phrases.append(*phrase);
    lecture.erreur = decodeur.enErreur();
}

Lecture dUnBloc(QByteArrayView flux)
{
    protocole::DecodeurPhrases decodeur;
    decodeur.ajouter(flux);
    Lecture lecture;
    vider(decodeur, lecture);
    return lecture;
}

// Le même flux morceau par morceau ; les phrases sont tirées après chaque morceau, comme le
// fait le routeur simulé à chaque lecture du socket.
Lecture parMorceaux(const fuzz::FluxEnMorceaux& entree)
{
    protocole::DecodeurPhrases decodeur;
    Lecture lecture;
    for (const QByteArrayView morceau : entree.morceaux()) {
        decodeur.ajouter(morceau);
        vider(decodeur, lecture);
    }
    return lecture;
}

// « =nom=valeur » se recompose à partir de ce qu'en lit `attribut`.
void verifierAttribut(const QString& mot)
{
    const auto lu = protocole::attribut(mot);
    EXIGER(lu.has_value() == mot.startsWith(u'='));
    if (!lu)
        return;
    EXIGER(!lu->first.contains(u'='));
    const QString recompose =
        mot.indexOf(u'=', 1) < 0 ? u'=' + lu->first : u'=' + lu->first + u'=' + lu->second;
    EXIGER(recompose == mot);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const auto entree = fuzz::FluxEnMorceaux::depuis(donnees, taille);

    const Lecture entiere = dUnBloc(entree.flux);
    const Lecture morcelee = parMorceaux(entree);
    // La façon dont les octets arrivent ne change rien à ce qui est lu.
    EXIGER(entiere.phrases == morcelee.phrases);
    EXIGER(entiere.erreur == morcelee.erreur);

    for (const QStringList& phrase : entiere.phrases) {
        // Une phrase décodée se recode en octets qui redonnent les mêmes mots.
        const Lecture relue = dUnBloc(protocole::encoderPhrase(phrase));
        EXIGER(!relue.erreur);
        EXIGER(relue.phrases.size() == 1 && relue.phrases.first() == phrase);
        for (const QString& mot : phrase) {
            EXIGER(!mot.isEmpty());
            verifierAttribut(mot);
        }
    }
    return 0;
}
