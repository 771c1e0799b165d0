#pragma once

#include "fiches_vendeurs.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class Donnees;

// L'onglet des vendeurs : la liste des vendeurs de la zone, gardée par le service de comptes, et
// ce que chacun a reçu, vendu et rapporté, compté sur les tickets du hotspot. Entrée : les données
// de la zone ouverte.
//
// Une zone compte une poignée de vendeurs : des listes courtes, relues en entier à chaque calcul,
// pas des modèles. Le calcul, lui, parcourt tous les tickets (20 000 sur une grosse zone) : il se
// fait sur un fil de travail, une fois par calcul des ventes des données et par liste de vendeurs
// reçue ; seul le plus récent est montré.
class VendeursControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)
    Q_PROPERTY(QString nouveauVendeur READ nouveauVendeur WRITE setNouveauVendeur NOTIFY
                   nouveauVendeurChanged)
    Q_PROPERTY(QVariantList vendeurs READ vendeurs NOTIFY fichesChanged)
    Q_PROPERTY(QVariantList lignes READ lignes NOTIFY fichesChanged)
    Q_PROPERTY(int totalRemis READ totalRemis NOTIFY fichesChanged)
    Q_PROPERTY(QString totalMontant READ totalMontant NOTIFY fichesChanged)
    Q_PROPERTY(bool enRafraichissement READ enRafraichissement NOTIFY rafraichissementChanged)

public:
    explicit VendeursControleur(QObject* parent = nullptr);

    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);
    QString nouveauVendeur() const { return m_nouveauVendeur; }
    // Les noms sont gardés en capitales : le champ les montre ainsi dès la frappe.
    void setNouveauVendeur(const QString& texte);

    // Les fiches, la plus fournie d'abord.
    const QList<FicheVendeur>& fichesRangees() const { return m_fiches; }
    // Pour chaque fiche : nom, initiale, remis, actives, restants, montant (texte), resume,
    // vide, et ses blocs (« blocs » : montant, remis, actives, restants, valeur (texte),
    // fraction ; le bloc des tickets sans tarif a pour montant « Autres » et « sansTarif » vrai).
    QVariantList vendeurs() const { return m_vendeurs; }
    // Les rangées du tableau : « Vendeur », « Confiés », « Vendus », « En stock », « Montant ».
    QVariantList lignes() const { return m_lignes; }
    int totalRemis() const { return m_totalRemis; }
    QString totalMontant() const { return m_totalMontant; }
    bool enRafraichissement() const { return m_enRafraichissement; }
    // Combien de calculs ont été rangés : le cache se vérifie par là.
    int calculs() const { return m_calculs; }

    // Le nom tapé, sans blancs autour ; moins de deux lettres ne part pas.
    Q_INVOKABLE void ajouter();
    // La confirmation est celle de l'écran, avant l'appel.
    Q_INVOKABLE void retirer(const QString& nom);
    Q_INVOKABLE void rafraichir();
    // La réponse à envoiPropose ; non (« Plus tard ») ne fait que retenir que la question est
    // posée.
    Q_INVOKABLE void repondreEnvoi(bool oui);

    void classBegin() override {}
    void componentComplete() override;

    // Les tâches elles-mêmes, que les tests attendent.
    QCoro::Task<> charger();
    QCoro::Task<> ajouterVendeur();
    QCoro::Task<> retirerVendeur(QString nom);
    QCoro::Task<> rafraichirTout();
    QCoro::Task<> calculer();
    QCoro::Task<> repondre(bool oui);

signals:
    void donneesChanged();
    void nouveauVendeurChanged();
    void fichesChanged();
    void rafraichissementChanged();
    // Une session est ouverte et cette machine garde encore des vendeurs de la zone : l'écran
    // demande s'il faut les envoyer au compte. Une fois par zone, réponse ou non.
    void envoiPropose(int nombre);
    // Un message bref à montrer (l'envoi fait, ou manqué).
    void message(const QString& texte);

private:
    struct Cle {
        int ventes = -1;
        quint64 liste = 0;
        bool operator==(const Cle&) const = default;
    };

    Cle cleCourante() const;
    // Ce que les vues lisent, mis en forme une fois par calcul.
    void montrer();
    void proposerEnvoi();

    QPointer<Donnees> m_donnees;
    QString m_nouveauVendeur;
    bool m_complet = false;
    bool m_enRafraichissement = false;
    // La question posée par cet onglet attend peut-être encore sa réponse : pas une seconde.
    bool m_envoiPropose = false;

    // Les noms de la dernière liste reçue, et le numéro de cette réception.
    QStringList m_noms;
    quint64 m_listeRecue = 0;
    // Le numéro du dernier chargement parti : une réponse plus ancienne est laissée de côté (le
    // service peut répondre dans le désordre).
    quint64 m_chargement = 0;

    QList<FicheVendeur> m_fiches;
    // Ce pour quoi les fiches montrées ont été calculées, et le dernier calcul parti.
    Cle m_cle;
    Cle m_cleLancee;
    quint64 m_calcul = 0;
    int m_calculs = 0;

    QVariantList m_vendeurs;
    QVariantList m_lignes;
    int m_totalRemis = 0;
    QString m_totalMontant = QStringLiteral("0");
};
