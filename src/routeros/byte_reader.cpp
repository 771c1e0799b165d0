#include "byte_reader.h"

#include "erreurs.h"

#include "app/attendre_signal.h"

#include <QPointer>

ByteReader::ByteReader(std::chrono::milliseconds delai, QObject* parent)
    : QObject(parent)
    , m_delai(delai)
{
}

void ByteReader::add(QByteArray octets)
{
    // Après une faute, plus rien ne sera lu : ce qui arrive encore ne s'entasse pas.
    if (octets.isEmpty() || m_erreur)
        return;
    m_disponible += octets.size();
    m_morceaux.push_back(std::move(octets));
    emit reveil();
}

void ByteReader::fail(QString erreur)
{
    m_erreur = std::move(erreur);
    emit reveil();
}

void ByteReader::close()
{
    m_ferme = true;
    emit reveil();
}

QCoro::Task<ByteReader::Vue> ByteReader::read(qsizetype n)
{
    QPointer<ByteReader> garde(this);
    while (m_disponible < n) {
        if (m_erreur)
            throw ErreurTransport(*m_erreur);
        if (m_ferme)
            throw ErreurTransport(QStringLiteral("Connexion fermée par le routeur"));
        const bool reveille = co_await attendreSignal(this, &ByteReader::reveil, m_delai);
        if (!garde)
            throw ErreurTransport(QStringLiteral("Connexion fermée par le routeur"));
        if (!reveille && m_disponible < n && !m_erreur && !m_ferme)
            m_erreur = QStringLiteral("Connection timed out");
    }

    m_disponible -= n;
    QByteArray& premier = m_morceaux.front();
    if (premier.size() - m_decalage >= n) {
        Vue vue{premier, m_decalage, n};
        m_decalage += n;
        if (m_decalage == premier.size()) {
            m_morceaux.pop_front();
            m_decalage = 0;
        }
        co_return vue;
    }

    QByteArray copie;
    copie.reserve(n);
    while (copie.size() < n) {
        QByteArray& morceau = m_morceaux.front();
        const qsizetype pris = std::min(n - copie.size(), morceau.size() - m_decalage);
        copie.append(QByteArrayView(morceau).sliced(m_decalage, pris));
        m_decalage += pris;
        if (m_decalage == morceau.size()) {
            m_morceaux.pop_front();
            m_decalage = 0;
        }
    }
    co_return Vue{copie, 0, n};
}
