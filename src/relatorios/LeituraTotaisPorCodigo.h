#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "nucleo/valores/Valor.h"

namespace bd {
class Consulta;
class Transacao;
}  // namespace bd
class TAnexoFC;
class TColecaoTolvItem;
class TTolv;
class TTolvItem;

// The rows of "Totais por código", one at a time: the declarant's lines, then each fund, club or
// process annex's lines (each section by code), the income received cumulatively (code 1889,
// summed by kind and process, by beneficiary too when analytic) and the payments abroad by code.
// Nothing is kept but the row read last: a declaration of hundreds of thousands of lines streams
// through. Reads on the report's read-only snapshot; the declarant's lines come through the
// report's own collection and working line.
class LeituraTotaisPorCodigo {
 public:
  // The 25 amounts of a line and of a code's totals, in print order.
  enum Quantia {
    kTributaveis, kPO, kPP, kDP, kPA, kRetido, kMolestia,
    kAnoAtual, kAnosAnteriores,
    kSjRendimento, kSjPO, kSjPP, kSjDP, kSjPA, kSjRetido, kSjDeposito,
    kRip65, kBolsa, kDac, kPdv, kAp, kLucros, kTitular, kCopa, kOutros,
    kQuantias
  };
  enum class Secao { Declarante, Anexo, Rra, Exterior };
  using Quantias = std::array<Valor, kQuantias>;
  // The seven RRA amounts: taxable, serious illness, official security, alimony, withheld, costs, months.
  using QuantiasRra = std::array<Valor, 7>;

  // What one record of the walk is: a line (of the declarant, an annex or abroad), an RRA row, or
  // an annex without lines (its heading only). Each yearly amount is the sum of its months,
  // rounded to the cent.
  struct Registro {
    Secao secao = Secao::Declarante;
    QString chaveSecao;  // the section's identity: a new one starts a page
    bool semLinhas = false;  // an annex without lines: no code, nothing to sum
    QString codigo, descricao, beneficiario, outrosDescricao;
    bool empresa = false;
    Quantias q{};
    // RRA
    QString tipoRra, processo, tipoAdvogado, advogado, nomeAdvogado, natureza, cpf, nome;
    QuantiasRra rra{};
    Valor quantidade;  // items of a synthetic RRA row
  };
  // The section's heading.
  struct Cabecalho {
    Secao secao = Secao::Declarante;
    int tipoAnexo = 0;
    QString numero, nome, tipoAdvogado, advogado, nomeAdvogado, tipoRra;
  };

  LeituraTotaisPorCodigo(bd::Transacao& leitura, TTolv& tolv, TColecaoTolvItem& linhas, TTolvItem& linha,
                         bool analitico);
  ~LeituraTotaisPorCodigo();
  LeituraTotaisPorCodigo(const LeituraTotaisPorCodigo&) = delete;
  LeituraTotaisPorCodigo& operator=(const LeituraTotaisPorCodigo&) = delete;

  // True when the declaration has nothing the report prints.
  static bool SemDados(bd::Transacao& leitura);
  // Whether the declarant has lines of its own (the report's first section).
  static bool DeclaranteComLinhas(bd::Transacao& leitura);
  // The codes of payments abroad, and the codes of the year only for companies; each sorted.
  static std::vector<QString> CodigosExterior(bd::Transacao& leitura);
  static std::vector<QString> CodigosSoEmpresas(bd::Transacao& leitura, const QString& ano);

  // The statements of the walk: a source's lines by code (its input the source, FONTE), the annexes
  // in print order, the income received cumulatively, the payments abroad.
  static QString SqlLinhas();
  static QString SqlAnexos();
  static QString SqlRra(bool analitico);
  static QString SqlExterior();

  // The next record into `registro`; false at the end. Starts over after Reinicia.
  bool Proximo(Registro& registro);
  void Reinicia();
  // The annex whose line was read last.
  const Cabecalho& Anexo() const { return m_anexoLido; }

 private:
  bool ProximaLinha(Registro& registro);
  bool ProximoRra(Registro& registro);
  bool ProximoExterior(Registro& registro);
  Registro LeLinha(TTolvItem& linha, Secao secao) const;
  void AbreLinhas(int fonte);
  bool AbreProximoAnexo();

  bd::Transacao& m_leitura;
  TTolv& m_tolv;
  TColecaoTolvItem& m_colecao;
  TTolvItem& m_linha;
  bool m_analitico;
  int m_etapa = 0;  // 0 declarant lines, 1 annexes, 2 RRA, 3 abroad, 4 end
  std::unique_ptr<bd::Consulta> m_linhas, m_anexos, m_rra, m_exterior;
  std::unique_ptr<TAnexoFC> m_anexoAtual;
  std::unique_ptr<TTolvItem> m_linhaAnexo;
  Cabecalho m_anexoLido;
  int m_fonteLida = 0;
};
