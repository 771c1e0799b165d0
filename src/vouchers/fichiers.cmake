list(APPEND VANTREL_SOURCES
    vouchers/modele_ticket.cpp vouchers/modele_ticket.h
    vouchers/options_ticket.cpp vouchers/options_ticket.h
    vouchers/ticket_imprime.h
)
