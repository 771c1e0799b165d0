#pragma once

#include "page_pdf.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

class QPrinter;
class QWindow;
Q_MOC_INCLUDE(<QWindow>)

// L'aperçu d'un document de tickets : ses pages, et les trois façons de le faire sortir de
// l'application (imprimante, fichier enregistré, autre application). Les boîtes du système
// (impression, enregistrement) ne sont qu'une première étape : ce qui suit, `imprimerVers` et
// `enregistrerSous`, se lance et se teste sans elles.
class ApercuControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QString nomFichier MEMBER m_nomFichier NOTIFY nomFichierChanged)
    Q_PROPERTY(int nombrePages READ nombrePages NOTIFY documentChanged)
    // La largeur de la page la plus large et la hauteur de la plus haute, en points : l'aperçu
    // ajuste la page entière à la fenêtre.
    Q_PROPERTY(qreal largeurMax READ largeurMax NOTIFY documentChanged)
    Q_PROPERTY(qreal hauteurMax READ hauteurMax NOTIFY documentChanged)
    Q_PROPERTY(bool enImpression READ enImpression NOTIFY impressionChanged)
    Q_PROPERTY(int pagesImprimees READ pagesImprimees NOTIFY impressionChanged)
    Q_PROPERTY(int pagesEnTout READ pagesEnTout NOTIFY impressionChanged)

public:
    explicit ApercuControleur(QObject* parent = nullptr);

    const QByteArray& document() const { return m_document; }
    void setDocument(const QByteArray& document);
    int nombrePages() const { return int(m_taillesPages.size()); }
    qreal largeurMax() const;
    qreal hauteurMax() const;
    bool enImpression() const { return m_enImpression; }
    int pagesImprimees() const { return m_pagesImprimees; }
    int pagesEnTout() const { return m_pagesEnTout; }
    // Change à chaque document : une page dessinée pour l'ancien n'entre pas dans le cache.
    int revision() const { return m_revision; }
    PagesRendues& pagesRendues() { return m_pagesRendues; }

    // En points.
    Q_INVOKABLE QSizeF taillePage(int page) const;

    // La boîte d'impression du système, puis l'impression ; rien si elle est annulée. Une seule
    // impression à la fois.
    Q_INVOKABLE void imprimer(QWindow* fenetre);
    // La boîte d'enregistrement du système, le nom du fichier proposé dans les documents de
    // l'utilisateur, puis l'écriture.
    Q_INVOKABLE void enregistrer(QWindow* fenetre);
    // Une copie dans un dossier temporaire du processus, confiée à l'application du bureau qui
    // ouvre les PDF.
    Q_INVOKABLE void ouvrirAvec();

    // Imprime sur une imprimante déjà réglée (par la boîte, ou par un test) ; un message dit la
    // fin ou l'échec.
    QCoro::Task<> imprimerVers(std::shared_ptr<QPrinter> imprimante);
    // Écrit le document d'un seul coup (un fichier à moitié écrit ne remplace jamais l'ancien) ;
    // un message dit où il est, ou pourquoi il n'a pas pu l'être.
    bool enregistrerSous(const QString& chemin);

signals:
    void documentChanged();
    void nomFichierChanged();
    void impressionChanged();
    // Un message bref pour l'opérateur.
    void message(const QString& texte);

private:
    void setProgression(int faites, int total);

    QByteArray m_document;
    QString m_nomFichier;
    QList<QSizeF> m_taillesPages;
    int m_revision = 0;
    PagesRendues m_pagesRendues;
    bool m_enImpression = false;
    bool m_dialogueOuvert = false;
    int m_pagesImprimees = 0;
    int m_pagesEnTout = 0;
};
