#include "horloge.h"

Horloge::Horloge() { m_marche.start(); }

QDateTime Horloge::maintenant() const
{
    if (m_figee)
        return *m_figee;
    return QDateTime::currentDateTime().addSecs(m_decalage);
}

void Horloge::regler(const QDateTime& instant)
{
    m_figee = instant;
    ++m_reglages;
}

qint64 Horloge::secondesDeMarche() const { return m_marche.elapsed() / 1000 + m_avance; }

void Horloge::avancer(qint64 secondes)
{
    m_avance += secondes;
    if (m_figee)
        *m_figee = m_figee->addSecs(secondes);
    else
        m_decalage += secondes;
}
