#pragma once

#include "app/modele_lignes.h"
#include "app/progression.h"
#include "groupes.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

class Donnees;

// L'onglet des tickets : les utilisateurs du hotspot de la zone rangés en groupes, la recherche,
// les groupes ouverts et leurs codes, et ce qu'on fait d'un code ou d'un groupe (suppression,
// réimpression, compte administrateur). Entrée : les données de la zone ouverte.
//
// Une zone peut porter 20 000 tickets : le regroupement se fait une fois par lecture des
// utilisateurs et par texte cherché, sur un fil de travail ; seul le résultat le plus récent est
// montré. Les vues lisent des modèles : la liste des groupes et, pour chaque groupe ouvert, ses
// 200 premiers codes.
class TicketsControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)
    Q_PROPERTY(QString recherche READ recherche WRITE setRecherche NOTIFY rechercheChanged)
    Q_PROPERTY(ModeleLignes* groupes READ groupes CONSTANT)
    Q_PROPERTY(int nombreGroupes READ nombreGroupes NOTIFY groupesChanged)
    Q_PROPERTY(int nombreExpires READ nombreExpires NOTIFY groupesChanged)
    Q_PROPERTY(Progression* progression READ progression CONSTANT)
    Q_PROPERTY(bool enRafraichissement READ enRafraichissement NOTIFY rafraichissementChanged)

public:
    // Les codes montrés d'un groupe ouvert ; les actions d'un groupe portent sur tous.
    static constexpr int codesMontres = 200;

    explicit TicketsControleur(QObject* parent = nullptr);

    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);
    QString recherche() const { return m_recherche; }
    void setRecherche(const QString& texte);
    // L'heure qui départage les tickets datés ; celle de la machine sans autre choix.
    void setHorloge(std::function<QDateTime()> horloge) { m_horloge = std::move(horloge); }

    // Rôles : cle (le nom), genre, couleur, icone, nombre, enStock, vendus, resteAFaire,
    // sousTitre, ouvert, autres (les codes au-delà des 200 montrés).
    ModeleLignes* groupes() { return &m_modeleGroupes; }
    int nombreGroupes() const { return static_cast<int>(m_groupes.size()); }
    const QList<Groupe>& listeGroupes() const { return m_groupes; }
    // Les tickets expirés de toute la zone, quelle que soit la recherche : la purge les montre
    // et l'écran garde leurs « .id » au moment de la confirmation.
    int nombreExpires() const { return static_cast<int>(m_expires.size()); }
    Q_INVOKABLE QStringList idsExpires() const;
    Progression* progression() { return &m_progression; }
    bool enRafraichissement() const { return m_enRafraichissement; }
    // Combien de regroupements ont été rangés : le cache se vérifie par là.
    int regroupements() const { return m_regroupements; }

    // Les codes d'un groupe ouvert (rôles cle, code, forfait, detail, etat, couleurEtat, occupe,
    // et pour le tableau cellules et couleurs) ; rien pour un groupe fermé.
    Q_INVOKABLE ModeleLignes* codes(const QString& nom) const;
    Q_INVOKABLE void basculer(const QString& nom);
    Q_INVOKABLE bool estOuvert(const QString& nom) const { return m_ouverts.contains(nom); }

    // La confirmation est celle de l'écran, avant l'appel.
    Q_INVOKABLE void supprimerCode(const QString& id);
    Q_INVOKABLE void supprimerLot(const QString& nom);
    // « ids » : les tickets expirés que l'écran a comptés dans sa confirmation.
    Q_INVOKABLE void purgerExpires(const QStringList& ids);
    Q_INVOKABLE void imprimerLot(const QString& nom);
    Q_INVOKABLE void creerCompteAdmin(const QString& nom, const QString& motDePasse);
    Q_INVOKABLE void rafraichir();

    void classBegin() override {}
    void componentComplete() override;

    // Les tâches elles-mêmes, que les tests attendent.
    QCoro::Task<> regrouper();
    QCoro::Task<> effacerCode(QString id);
    QCoro::Task<> effacerLot(QString nom);
    QCoro::Task<> purger(QStringList ids);
    QCoro::Task<> reimprimerLot(QString nom);
    QCoro::Task<> ajouterAdministrateur(QString nom, QString motDePasse);
    QCoro::Task<> rafraichirTout();

signals:
    void donneesChanged();
    void rechercheChanged();
    void groupesChanged();
    void rafraichissementChanged();
    // Un message bref à montrer (suppression faite, compte créé, erreur lisible).
    void message(const QString& texte);
    void documentPret(const QByteArray& document, const QString& nomFichier, int nombreTickets);

private:
    struct Cle {
        int charges = -1;
        QString recherche;
        bool operator==(const Cle&) const = default;
    };

    // Ce pour quoi un regroupement se fait maintenant ; les données doivent être là.
    Cle cleCourante() const;
    QDateTime maintenant() const;
    const Groupe* groupe(const QString& nom) const;
    void montrerGroupes();
    void montrerCodes(const QString& nom);
    void poserEnSuppression(const QString& id, bool enCours);
    // Le chemin de toute suppression de plusieurs tickets : un lot sous la boîte de progression,
    // la zone relue, puis un seul message qui compte ce qui est parti du routeur.
    QCoro::Task<> retirerTickets(QStringList ids, QString titre);

    QPointer<Donnees> m_donnees;
    QString m_recherche;
    std::function<QDateTime()> m_horloge;
    bool m_complet = false;

    // Le dernier regroupement rangé et ce pour quoi il a été fait.
    QList<Groupe> m_groupes;
    Cle m_cle;
    // Celui du dernier regroupement parti, rangé ou non.
    Cle m_cleLancee;
    // Le numéro du dernier regroupement parti : un résultat plus ancien est laissé de côté.
    quint64 m_numero = 0;
    int m_regroupements = 0;
    // Les tickets expirés de toute la zone et la lecture des utilisateurs d'où ils viennent : une
    // recherche tapée ne les recompte pas.
    Resultat m_expires;
    int m_chargesExpires = -1;

    QSet<QString> m_ouverts;
    QSet<QString> m_enSuppression;
    ModeleLignes m_modeleGroupes;
    // Un modèle par groupe ouvert, enfant du contrôleur.
    QHash<QString, ModeleLignes*> m_codes;
    Progression m_progression;
    bool m_enRafraichissement = false;
};
