// Le décodeur des réponses de RouterOS : octets → mots → phrases, au fil de l'arrivée des
// octets. Le premier octet dit combien des suivants donnent la taille des morceaux dans lesquels
// le flux arrive ; le reste est le flux, tel qu'un routeur (ou un pair hostile) l'enverrait.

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

// Le même flux en morceaux de tailles prises en cycle ; les phrases sont tirées après chaque
// morceau, comme le fait le client à chaque lecture du socket.
Lecture parMorceaux(QByteArrayView flux, QByteArrayView tailles)
{
    protocole::DecodeurPhrases decodeur;
    Lecture lecture;
    qsizetype position = 0;
    for (qsizetype k = 0; position < flux.size(); ++k) {
        const qsizetype taille =
            tailles.isEmpty() ? 1 : 1 + static_cast<quint8>(tailles[k % tailles.size()]);
        const qsizetype pris = std::min(taille, flux.size() - position);
        decodeur.ajouter(flux.sliced(position, pris));
        position += pris;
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
    if (taille == 0)
        return 0;
    const QByteArrayView tout(reinterpret_cast<const char*>(donnees),
                              static_cast<qsizetype>(taille));
    const qsizetype nombreTailles = std::min<qsizetype>(donnees[0] % 16, tout.size() - 1);
    const QByteArrayView tailles = tout.sliced(1, nombreTailles);
    const QByteArrayView flux = tout.sliced(1 + nombreTailles);

    const Lecture entiere = dUnBloc(flux);
    const Lecture morcelee = parMorceaux(flux, tailles);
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
