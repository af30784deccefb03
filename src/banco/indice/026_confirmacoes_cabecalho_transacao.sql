-- Each mark names the declaration's transaction too, as the engine numbers it in the declaration's
-- database: a commit of the declaration's side that fails half-way drops the description the
-- prepare recorded beside it, and the transaction left in limbo is then found here by its number.
-- An index whose table came without the column (from an earlier build) gets it from this same text.
ALTER TABLE CONFIRMACOES_CABECALHO ADD TRANSACAO BIGINT;
