-- The marks of the commits that store a declaration's header in this index and in the
-- declaration's database together: the mark the declaration's transaction was prepared with,
-- kept in the same commit as the index's side (the latest one of each declaration's file). A
-- declaration's transaction that a stop left prepared is committed when its mark is here, rolled
-- back when not. An index made before this table gets it at its first such commit, from this
-- same text (the program compiles it in).
CREATE TABLE CONFIRMACOES_CABECALHO (
  MARCA   VARCHAR(40) NOT NULL,
  ARQUIVO VARCHAR(60) NOT NULL,
  CONSTRAINT PK_CONFIRMACOES_CABECALHO PRIMARY KEY (MARCA)
);
