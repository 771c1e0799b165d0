#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Le codage des mots et des phrases de l'API RouterOS, commun au client et au routeur simulé.
namespace protocole {

// Au-delà, un mot annoncé est tenu pour une faute de protocole : personne n'envoie 64 Mio dans
// un seul mot, et l'accepter laisserait un pair réserver la mémoire qu'il veut.
constexpr quint32 tailleMotMax = 64u * 1024u * 1024u;

QByteArray encoderLongueur(quint32 longueur);
QByteArray encoderPhrase(const QStringList& mots);

// Combien d'octets suivent ce premier octet d'une longueur ; aucun pour un octet réservé
// (0xF8 à 0xFF), après lequel on ne peut pas continuer.
std::optional<int> octetsSuivants(quint8 premier);
quint32 longueurDepuis(quint8 premier, QByteArrayView suivants);

// Un mot reçu : de l'UTF-8, les séquences mal formées remplacées plutôt que refusées.
QString motDepuisOctets(QByteArrayView octets);

// « =nom=valeur » : le nom va jusqu'au deuxième « = », la valeur est tout le reste (et peut
// contenir des « = ») ; « =nom » seul donne une valeur vide. Rien pour un mot sans « = » initial.
std::optional<std::pair<QString, QString>> attribut(const QString& mot);

// La réponse au défi des routeurs d'avant 6.43 : « 00 » puis le MD5, en hexadécimal minuscule,
// d'un octet nul, du mot de passe et des octets que « ret » donne en hexadécimal (un dernier
// chiffre impair est ignoré).
QString reponseDefi(const QString& ret, const QString& motDePasse);

// Découpe un flux d'octets en phrases, au fil de l'arrivée des octets.
class DecodeurPhrases {
public:
    void ajouter(QByteArrayView octets);
    // La prochaine phrase complète, s'il y en a une.
    std::optional<QStringList> suivante();
    // Vrai après une faute de protocole : le flux ne peut plus être lu.
    bool enErreur() const { return m_erreur; }

private:
    QByteArray m_tampon;
    qsizetype m_position = 0;
    bool m_erreur = false;
};

} // namespace protocole
