#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "plataforma/bd/Dado.h"

namespace bd {
class Consulta;
class Procedimento;
class Transacao;
}  // namespace bd
class TResponsavel;
class TTolv;

// The declaration header's row, described once: each column's name and kind, the tables that keep
// it, the procedures that store it, and how it is read into a declaration and written from one.
// Whatever reads or writes the header goes through here: the declarations index (TOLVS of the
// index, with the person responsible from RESPONSAVEIS), a declaration's own TOLVS, the file
// writer, the import and the restore. The tables' definitions stand once too, in the build's
// src/banco/trechos/CABECALHO.colunas; a test holds this description, those tables and the
// procedures together.
class LinhaTolvs {
 public:
  // In the order of the tables.
  enum Coluna : uint8_t {
    kTolvDk, kInPfPj, kNrPfPj, kAnRetenca, kNmNmEmpr, kInNatureza, kInGeracao, kInTipo, kInAdmFc,
    kInAdvogado, kInPlanoSaude, kInServicoNotarial, kInCopa, kInRemessa, kInLucDiv, kInPagTitMic,
    kInOstensivo, kScp, kInRetific, kInEncerra, kDataEvento, kTipoEvento, kNrRecibo, kNrEstResp,
    kRespNoCnpj, kRespPf, kNmResp, kEdDdd, kEdTelefone, kEdRamal, kEdFax, kEdEmail, kDataGera,
    kNrDisquetes, kNrEstabes, kArquivo, kInStatus, kColunas
  };
  // The kind of a column as the program reads it (a SMALLINT is an Inteiro).
  enum class Tipo : uint8_t { Texto, Inteiro, Data, DataHora };
  // The tables that keep the row.
  enum Tabela : uint8_t {
    kTolvsIndice = 1,      // TOLVS of the index, one row per declaration
    kTolvsDeclaracao = 2,  // TOLVS of a declaration's database, its one row
    kResponsaveis = 4,     // RESPONSAVEIS of the index, one row per person responsible
  };
  // The procedures that store it, by the inputs they take.
  enum Entrada : uint8_t {
    kGravaIndice = 1,       // INCLUI_ATU_TOLV of the index
    kGravaDeclaracao = 2,   // INCLUI_ATU_TOLV of a declaration's database
    kNovoNumero = 4,        // ATU_TOLV of a declaration's database
  };
  struct Descricao {
    const char* nome;
    Tipo tipo;
    uint8_t tabelas;   // Tabela
    uint8_t entradas;  // Entrada
  };
  // What a store writes, and through which procedure.
  enum class Gravacao : uint8_t {
    Indice,      // the index's row of the declaration being saved
    Adocao,      // the index's row of a database file the index did not list
    Declaracao,  // the declaration's own header
    NovoNumero,  // the declaration's identity, after its number changed
  };

  static const Descricao& Descreve(Coluna coluna);
  // A column of the header that both the index (with its people responsible) and the declaration
  // keep, its key aside: where the two agree or disagree.
  static bool NasDuasBases(Coluna coluna);
  static QString NomeTabela(Tabela tabela);
  // Its name in a table: RESPONSAVEIS keeps RESP_PF as its key, NR_PF.
  static QString Nome(Coluna coluna, Tabela tabela = kTolvsIndice);
  // The columns a table keeps, in the table's order.
  static std::vector<Coluna> Colunas(Tabela tabela);
  static QStringList Nomes(Tabela tabela);
  // The inputs of a store's procedure, and that procedure's name.
  static std::vector<Coluna> Entradas(Gravacao gravacao);
  static QString Procedimento(Gravacao gravacao);
  // "SELECT <every column of the table> FROM <table>".
  static QString Selecao(Tabela tabela);

  // The current row of a query on a table: every column the table keeps, by its name there; a row
  // of the index's TOLVS comes joined with its person responsible (the declarations index's list).
  // A column the query lacks raises bd::ErroBanco.
  static LinhaTolvs Le(const bd::Consulta& consulta, Tabela tabela = kTolvsIndice);
  // The header of a declaration's database; none when it has no row. Throws bd::ErroBanco.
  static std::optional<LinhaTolvs> LeDeclaracao(bd::Transacao& transacao);
  // What a store writes of the declaration. ETolvError 125 for an event date that is not one.
  static LinhaTolvs Da(TTolv& tolv, Gravacao gravacao);
  // The index's row (`indice`, with its person responsible) of a declaration whose database holds the
  // header `declaracao`: every column both keep as the declaration holds it, the index's own (its key,
  // its file, its status) as they are, and its copy of the partnership mark following the declaration's
  // as every store writes it. A store of it through the index's procedure (Gravacao::Indice) makes the
  // two agree on the declaration's header.
  static LinhaTolvs DoIndice(const LinhaTolvs& indice, const LinhaTolvs& declaracao);
  // The header the index keeps for the declaration whose database is the file `arquivo` (by its
  // name), stored into that database in `declaracao` through its store's procedure: the columns
  // both keep take the index's values, the rest stay as the declaration held them. False, storing
  // nothing, when the index does not list it. Throws bd::ErroBanco.
  static bool GravaDoIndice(bd::Transacao& indice, bd::Transacao& declaracao, const QString& arquivo);

  // Fills the declaration from a row of the index (with its key and file name) or of a
  // declaration's own database. A stored value that breaks a rule goes to the declaration's list:
  // loading never stops on it.
  void Carrega(TTolv& tolv, Tabela origem) const;
  // The indicators another establishment of the same root lends: IN_ADM_FC, IN_ADVOGADO,
  // IN_PLANOSAUDE, IN_SERVICONOTARIAL, IN_COPA, IN_REMESSA and IN_OSTENSIVO.
  void CarregaIndicadores(TTolv& tolv) const;
  // The person responsible's name, phone, fax (with the phone's area code) and e-mail; the CPF is
  // the caller's.
  void CarregaContatos(TResponsavel& responsavel) const;
  // Sets every input of the store's procedure from the row, the procedure's others null.
  void Preenche(bd::Procedimento& procedimento, Gravacao gravacao) const;

  const bd::Dado& operator[](Coluna coluna) const { return m_valores[coluna]; }
  void Define(Coluna coluna, const bd::Dado& valor) { m_valores[coluna] = valor; }
  bool Nulo(Coluna coluna) const { return m_valores[coluna].nulo(); }
  // Null reads as empty text, 0 and an invalid date.
  QString Texto(Coluna coluna) const { return m_valores[coluna].comoTexto(); }
  int64_t Inteiro(Coluna coluna) const { return m_valores[coluna].comoInteiro(); }
  QDate Data(Coluna coluna) const { return m_valores[coluna].comoData(); }

 private:
  std::array<bd::Dado, kColunas> m_valores;
};
