#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <optional>
#include <utility>

// Des travaux servis un à un, dans l'ordre où ils se présentent : chacun prend un numéro et
// attend que son tour vienne.
class FileAttente : public QObject {
    Q_OBJECT

public:
    // Le tour d'un travail ; il passe au suivant quoi qu'il arrive, pour qu'un travail en échec
    // ne bloque pas ceux qui attendent derrière lui.
    class Tour {
    public:
        explicit Tour(FileAttente* file)
            : m_file(file)
        {
        }
        Tour(Tour&& autre) noexcept
            : m_file(std::exchange(autre.m_file, nullptr))
        {
        }
        Tour& operator=(Tour&&) = delete;
        ~Tour();

    private:
        QPointer<FileAttente> m_file;
    };

    explicit FileAttente(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // Absent quand la file disparaît pendant l'attente.
    QCoro::Task<std::optional<Tour>> attendreSonTour();

signals:
    void tourSuivant();

private:
    quint64 m_numerosDonnes = 0;
    quint64 m_numeroServi = 0;
};
