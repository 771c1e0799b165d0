list(APPEND VANTREL_SOURCES
    hotspot/formats.cpp hotspot/formats.h
)
