list(APPEND VANTREL_SOURCES
    vouchers/apercu_controleur.cpp vouchers/apercu_controleur.h
    vouchers/code_qr.cpp vouchers/code_qr.h
    vouchers/colonne.cpp vouchers/colonne.h
    vouchers/dessin_pdf.cpp vouchers/dessin_pdf.h
    vouchers/generer_controleur.cpp vouchers/generer_controleur.h
    vouchers/impression_pdf.cpp vouchers/impression_pdf.h
    vouchers/lien_connexion.cpp vouchers/lien_connexion.h
    vouchers/logo_pdf.cpp vouchers/logo_pdf.h
    vouchers/modele_ticket.cpp vouchers/modele_ticket.h
    vouchers/modeles/classique.cpp
    vouchers/modeles/compact.cpp
    vouchers/modeles/detaille.cpp
    vouchers/modeles/elegant.cpp
    vouchers/modeles/modeles.h
    vouchers/modeles/simple.cpp
    vouchers/modeles/ticket_de_caisse.cpp
    vouchers/nom_fichier.cpp vouchers/nom_fichier.h
    vouchers/options_ticket.cpp vouchers/options_ticket.h
    vouchers/page_pdf.cpp vouchers/page_pdf.h
    vouchers/pdf_tickets.cpp vouchers/pdf_tickets.h
    vouchers/pieces_ticket.cpp vouchers/pieces_ticket.h
    vouchers/rendu_pdf.cpp vouchers/rendu_pdf.h
    vouchers/reglages_generation.cpp vouchers/reglages_generation.h
    vouchers/reglages_site_controleur.cpp vouchers/reglages_site_controleur.h
    vouchers/selecteur_image.cpp vouchers/selecteur_image.h
    vouchers/ticket_imprime.h
    vouchers/tickets_exemple.cpp vouchers/tickets_exemple.h
    vouchers/winansi.cpp vouchers/winansi.h
)

list(APPEND VANTREL_QML
    vouchers/ApercuPdfPage.qml
    vouchers/BoutonReglages.qml
    vouchers/GenererPage.qml
    vouchers/LanceurGenerateur.qml
    vouchers/ReglagesSitePage.qml
    vouchers/VignetteModele.qml
)
