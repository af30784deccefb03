// A procedure called in the text of a statement, however it is spelt: refused.
const char* const kExclui = "EXECUTE PROCEDURE EXCLUI_FONTE(:FONTE_DK)";
const char* const kInsere = "execute  procedure INSERE_IMPITENS";
