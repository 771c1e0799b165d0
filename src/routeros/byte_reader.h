#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <deque>
#include <optional>

// Les octets reçus d'une connexion, lus à la demande par l'échange en cours. Une lecture qui
// tient dans un seul morceau reçu le partage au lieu de le copier.
class ByteReader : public QObject {
    Q_OBJECT

public:
    // Une portion d'un morceau reçu, qui garde ce morceau en vie (partage implicite de Qt).
    struct Vue {
        QByteArray morceau;
        qsizetype debut = 0;
        qsizetype taille = 0;

        QByteArrayView octets() const { return QByteArrayView(morceau).sliced(debut, taille); }
    };

    // Sans octet nouveau pendant « delai », une lecture en attente échoue (« timed out ») et le
    // lecteur ne sert plus : la connexion est tenue pour morte.
    explicit ByteReader(std::chrono::milliseconds delai, QObject* parent = nullptr);

    void add(QByteArray octets);
    void fail(QString erreur);
    void close();

    QCoro::Task<Vue> read(qsizetype n);

signals:
    void reveil();

private:
    std::deque<QByteArray> m_morceaux;
    qsizetype m_decalage = 0;
    qsizetype m_disponible = 0;
    std::optional<QString> m_erreur;
    bool m_ferme = false;
    std::chrono::milliseconds m_delai;
};
