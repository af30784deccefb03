// The database layer's own procedure writes the call: left alone.
const char* const kChamada = "EXECUTE PROCEDURE ";
