/*
 * Holds the program's built-in Polish texts in one constant table and looks them up by label
 * number or by identifier. defaultText and identName index the table directly with the enum value,
 * while fromIdent scans it in the other direction and turns the row number back into a TLabels.
 * The row order is therefore the link between the enum and the texts. Nothing is modified at run
 * time, and the returned strings are separate QString copies.
 */
#include "TLabels.h"

namespace {

// One table row; both members point to string literals, so nothing has to be freed.
struct LabelDef
{
    // The key fromIdent compares against. Renaming one changes which identifiers are recognised,
    // even if the enum stays the same.
    const char *ident;
    // Read as UTF-8, so the Polish letters come out right only if the compiler stores these
    // literals in that encoding.
    const char *text;
};

// Rows must stand in the order of the TLabels enumerators: row 2 is LAB_KEY1, so the label with
// value 2 gets "Przycisk 1". A row inserted here without its enumerator at the same place would
// give every later label the text of its neighbour. The declared size makes surplus rows a compile
// error, but a missing row would compile and leave null pointers at the end. Some texts carry a %s
// for a file name, track or error detail; a reworded text has to keep it for whoever fills it in.
const LabelDef kLabels[TLabelsCount] = {
    {"LAB_CAR_NO", "Numer wagonu:"},
    {"LAB_AI_TRAIN", "Pociąg prowadzony przez komputer."},
    {"LAB_KEY1", "Przycisk 1"},
    {"LAB_KEY2", "Przycisk 2"},
    {"LAB_KEY3", "Przycisk 3"},
    {"LAB_KEY_DESC", "Opis funkcji"},
    {"LAB_WRONG_CONNECTION", "Niedopuszczalny rodzaj połączenia między tymi pojazdami."},
    {"LAB_TRAIN_NAME", "Nazwa pociągu"},
    {"LAB_TRAIN_NAME_CHANGE", "Zmiana nazwy pociągu"},
    {"LAB_FILE_NOT_FOUND", "Nie znaleziono wybranego pliku."},
    {"LAB_SAVE_PRESET", "Zapis presetu ustawień"},
    {"LAB_SET_PRESET_NAME", "Nadaj nazwę zestawu ustawień:"},
    {"LAB_RANDOM_TEX_EXCEPT", "Wystąpił błąd przy losowaniu tekstur. Szczegóły błędu:"},
    {"LAB_LOAD_SETTINGS", "Wczytywanie ustawień..."},
    {"LAB_LOAD_SCENERIES", "Tworzenie listy scenariuszy..."},
    {"CAP_START_NO_EXE", "Brak wybranego exe w ustawieniach"},
    {"CAP_START_NO_SCN", "Brak wybranego scenariusza"},
    {"CAP_START_GO_SEL_TRAIN", "Przejdź do wyboru składu"},
    {"CAP_START_SEL_TRAIN", "Wybierz skład do prowadzenia"},
    {"CAP_START_SEL_VEHICLE", "Wybierz pojazd do prowadzenia"},
    {"CAP_START_NO_STAFF", "Brak obsady pojazdu"},
    {"CAP_NO_VEHICLES", "Wpis bez pojazdów. (Tor: %s)"},
    {"LOG_NOT_FOUND_EXE", "Nie znaleziono pliku wykonywalnego (%s) symulatora."},
    {"LOG_INTERNAL_ERROR", "Błąd wewnętrzny Peronika."},
    {"LOG_DEPO_LOAD_EXCEPT", "Błąd wczytywania magazynu. Szczegóły błędu:"},
    {"LOG_SCN_MINI_LOAD_FAULT", "Nie udało się wczytać miniaturki scenariusza"},
    {"LOG_TEX_NO_FILE", "Brak pliku"},
    {"LOG_TEX_NO_MODEL", "Brak modelu dla tekstury"},
    {"LOG_TEX_NO_PHYSICS", "Brak fizyki dla tekstury"},
    {"LOG_TEX_NO_MULTIMEDIA", "Brak pliku mulitmediów dla tekstury"},
    {"LOG_LOAD_SCN", "Ładowanie scenerii"},
    {"LOG_PARSE_SCN", "Parsowanie scenerii"},
    {"LOG_NO_FILE", "brak pliku tekstury."},
    {"LOG_NO_MODEL", "brak pliku modelu."},
    {"LOG_NO_PHYSICS", "brak pliku fizyki."},
    {"LOG_NO_MULTIMEDIA", "brak pliku multimediów."},
    {"LOG_CHECK_VALUE_FAULT", "Błąd sprawdzania wartości"},
    {"LOG_CHECK_PHYSICS_FILE", "Należy sprawdzić plik .fiz dla"},
    {"LOG_UNSUPPORTED_LOAD", "zastosowany nieobsługiwany ładunek przez pojazd"},
    {"LOG_DEPO_PARSE_FAULT", "Błąd parsowania magazynu. Linia:"},
    {"LOG_DEPO_SAVE_FAULT", "Błąd zapisu magazynu."},
    {"LOG_PHYSICS_PARSE_FAULT", "Błąd prztwarzania elementu fizyki. Token:"},
    {"CAP_LOAD_SETTINGS_FAULT", "Błąd wczytywania ustawień (plik %s)."},
    {"CAP_PARAMETER", "Parametr:"},
    {"CAP_INVALID_VALUE", "Błędna wartość:"},
    {"CAP_FAULT_DETAIL", "Szczegóły błędu:"},
    {"CAP_ALGORITHM_FAULT", "Wystąpił błąd przy próbie zmiany algorytmu. Szczegóły błędu:"},
    {"CAP_SET_CHANGED", "Wykryto zewnętrzne zmiany w ustawieniach symulatora. Czy wczytać ustawienia ponownie?"},
    {"CAP_FILE_NOT_FOUND", "Nie znaleziono pliku: %s"},
    {"CAP_LOAD_MINI_FAULT", "Nie udało się wczytać miniaturki pojazdu %s"},
    {"CAP_REMOVE_OLD_VER_FAULT", "Nie udało się usunąć poprzedniej wersji Peronika. Szczegóły błędu: %s"},
    {"CAP_YES", "Tak"},
    {"CAP_NO", "Nie"},
    {"CAP_NO_DIR", "Brak katalogu %s"},
    {"CAP_NO_WEIGHTS", "Brak informacji o wagach ładunków."},
    {"CAP_NO_SCN", "Nie znaleziono scenariuszy."},
    {"CAP_NO_VEHICLES_2", "Nie znaleziono pojazdów."},
    {"CAP_NO_PHYSICS", "Nie znaleziono danych taboru."},
    {"CAP_NO_EXE", "Nie znaleziono pliku wykonywalnego symulatora."},
    {"CAP_ERRORS", "Możliwa błędna instalacja symulatora."},
    {"CAP_PROGRAM_FILES", "Program zainstalowany w katalogu Program Files."},
    {"CAP_CREATE_FILE_FAULT", "Nie udało się utworzyć pliku: %s"},
    {"CAP_LOGO_FAULT", "Błąd obsługi logo. Szczegóły błędu: %s"},
    {"CAP_CURRENT_VERSION", "Posiadasz najnowszą wersję."},
    {"CAP_NEWER_VERSION_ASK", "Dostępna jest nowsza wersja. Zaktualizować program?"},
    {"CAP_UPDATE_FAULT", "Błąd aktualizacji"},
    {"CAP_UPDATE_FAULT_EXT", "Wystąpił błąd podczas aktualizacji programu."},
    {"CAP_UPDATED_PROGRAM", "Program został zaktualizowany."},
    {"CAP_UPDATING", "Aktualizuję..."},
    {"CAP_OPERATION_FAULT", "Wystąpił błąd podczas operacji."},
    {"CAP_REMOVE_ALL_VEHICLES", "Usunąć wszystkie pojazdy na scenerii?"},
    {"CAP_LOADING_DEPOT", "Wczytywanie taboru..."},
    {"CAP_LOADING_PHYSICS", "Wczytywanie fizyki..."},
    {"CAP_LOADING_SCN", "Wczytywanie scenerii..."},
    {"CAP_LOADING_WEIGHTS", "Wczytywanie ładunków..."},
    {"CAP_LOAD_MODELS_FAULT", ""},
    {"CAP_LOAD_SCN_FAULT", ""},
    {"CAP_PARSE_TRAIN_FAULT", ""},
    {"CAP_VEHICLE_FAULT", ""},
    {"CAP_LOAD_WEIGHTS_FAULT", ""},
    {"CAP_VEHICLE_SYNTAX_FAULT", ""},
    {"CAP_VEHICLE_PARSE_FAULT", ""},
    {"CAP_STRINT_SYNTAX_FAULT", ""},
    {"CAP_STRFLOAT_SYNTAX_FAULT", ""},
    {"CAP_CONFIG_PARSE_FAULT", ""},
    {"CAP_ATMO_PARSE_FAULT", ""},
    {"CAP_PARSE_SCN", ""},
    {"CAP_PARSE_SCN_FAULT", ""},
    {"CAP_PARSE_TRAINSET_FAULT", ""},
    {"CAP_PARSE_TEXTURES_FAULT", ""},
    {"CAP_PARSE_TEX_DESC_FAULT", ""},
    {"CAP_PARSE_PHYSICS_FAULT", ""},
};

} // namespace

namespace Labels {

// id must be below TLabelsCount, as the index is not checked. Any %s in the text is returned as it
// stands, not filled in.
QString defaultText(TLabels id) { return QString::fromUtf8(kLabels[id].text); }

// The identifiers are plain ASCII, so Latin-1 conversion is exact. The result passed to fromIdent
// leads back to the same label as long as identifiers are unique. The same limit on id applies as
// in defaultText.
QString identName(TLabels id) { return QString::fromLatin1(kLabels[id].ident); }

// Linear search that stops at the first match. The comparison is case-sensitive and takes the text
// as given: "LAB_KEY1" gives label 2, while "lab_key1" or a name with a blank around it is not
// found.
bool fromIdent(const QString &ident, TLabels &id)
{
    for (int i = 0; i < TLabelsCount; ++i)
        if (ident == QLatin1String(kLabels[i].ident)) {
            // The cast is valid because i is a row number and rows follow the enum values.
            id = TLabels(i);
            return true;
        }
    // id keeps the caller's value here, so the return value has to be checked before id is used.
    return false;
}

} // namespace Labels
