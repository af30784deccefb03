#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "nucleo/modelo/SecaoLinha.h"

namespace bd {
class ErroBanco;
class Transacao;
}  // namespace bd
class TCompensacao;
class TRendimentosIsentos;
class TRendimentosTributaveis;
class TSubJudice;

// The sums a declaration's amounts add up to, each over every source, beneficiary, code and month:
// every sum the summaries keep and the reports print (by source, by code, by month, a line's year,
// a beneficiary's statement) is a part of one of them, and no amount is below zero, so none passes
// the largest amount (Valor::maximo(), the NUMERIC(18,4) columns' too) while these do not. The
// import refuses the record that would take one past it, and a keyed line is refused on save.
//
// A person's income statement adds, in box 3's lines 02 to 05, amounts of two or three of these
// sums (a deduction and the same deduction under suspended exigibility; tax withheld and the
// judicial compensations). Those are kept per person as well, with the same refusal: no statement
// prints a figure past the largest amount.
class SomasDeclaracao {
 public:
  enum Soma : uint8_t {
    kRendimentos,            // taxable income of the lines and of the accumulated income
    kDeducoes,               // each line's larger of its total deduction and its four kinds; RRA's two
    kRetido,                 // tax withheld of the lines and of the accumulated income
    kIsentos,                // serious illness (lines and RRA), monthly and annual exempt income
    kCompensacaoAno,         // tax compensated by court decision, calendar year
    kCompensacaoAnteriores,  // the same, previous years
    kSuspensoRendimentos,
    kSuspensoDeducoes,
    kSuspensoRetido,
    kDepositos,              // judicial deposits
    kCustas,                 // court costs of accumulated income
    kExterior,               // payments abroad
    kRetidoExterior,
    kSaude,                  // paid for health-plan holders and dependants
    kSomas
  };
  // The boxes of a person's statement that add amounts of more than one sum. Every other box adds
  // amounts of one sum only (box 3 line 01 taxable income, box 4's lines exempt income), and box 5
  // shows net amounts never below zero, each line's within its taxable income: none passes the
  // largest amount while the sums do not.
  enum Quadro : uint8_t {
    kQ3L2,  // official social security, with that under suspended exigibility
    kQ3L3,  // private pension, the same
    kQ3L4,  // alimony, the same
    kQ3L5,  // tax withheld and compensated by court decision
    kQuadros
  };
  // What a record or a line adds to each sum, in ten-thousandths (below zero: it lowers it).
  using Parcelas = std::array<int64_t, kSomas>;
  using ParcelasQuadros = std::array<int64_t, kQuadros>;
  // What one record of an imported file adds, zero or more: two sums at most (a payment abroad's
  // amount and its tax); kSomas where there is none. A person's value record adds to the person's
  // statement too (`cpf`: the CPF's base as a number; 0 for none).
  struct ParcelasRegistro {
    std::array<Soma, 2> soma{kSomas, kSomas};
    std::array<int64_t, 2> valor{};
    uint32_t cpf = 0;
    ParcelasQuadros quadros{};
  };
  using Quais = std::array<bool, kSomas>;

  // The amounts of one line, or of one record, that reach those boxes, months 1 to 12; what the
  // code's regime makes of them.
  enum ValorComprovante : uint8_t {
    kPrevidenciaOficial,  // with the suspended one
    kPrevidenciaPrivada,  // with the suspended one
    kPensao,              // with the suspended one
    kImposto,             // tax withheld and both compensations
    kValoresComprovante
  };
  using ValoresComprovante = std::array<int64_t, kValoresComprovante>;
  // A line's series, as the model holds them.
  struct Linha {
    const TRendimentosTributaveis& tributaveis;
    const TSubJudice& subJudice;
    const TCompensacao& compensacao;
    TRendimentosIsentos& isentos;
  };
  // The regime ("C", "E", "P", "F", ...) of a revenue code for a line of the section.
  using Regime = std::function<QString(const QString& codigo, SecaoLinha secao)>;
  // Which of those amounts a line under a code of one regime brings to the boxes (RegraQuadro3, a
  // partial amount at its most): the rule asked once for a code, not for each of its amounts.
  using Contados = std::array<bool, kValoresComprovante>;
  // A person's stored boxes (LeQuadros); asked only when the declaration's sums cannot tell that
  // they stay within the largest amount.
  using LeituraQuadros = std::function<ParcelasQuadros(uint32_t cpf)>;
  // What the records taken so far brought to each person's boxes, told record by record; asked
  // once, when the sums of all persons together first leave room for one person's to pass. False
  // when they could not all be told: each person then counts what all persons' took.
  using HistoricoQuadros =
      std::function<bool(const std::function<void(uint32_t cpf, const ParcelasQuadros& parcelas)>& acrescenta)>;

  SomasDeclaracao();
  ~SomasDeclaracao();
  SomasDeclaracao(const SomasDeclaracao& outra);
  SomasDeclaracao& operator=(const SomasDeclaracao& outra);
  SomasDeclaracao(SomasDeclaracao&&) noexcept;
  SomasDeclaracao& operator=(SomasDeclaracao&&) noexcept;

  // The sums the declaration's database holds, read in `t`; only those `quais` names (the others
  // read as zero). A sum the engine cannot add up reads as past the largest amount. `usaResumos`:
  // the lines' part of the sums the summaries keep is taken from them while they are up to date
  // (a keyed save, which keeps them so), not added up again over every line.
  static SomasDeclaracao Le(bd::Transacao& t);
  static SomasDeclaracao Le(bd::Transacao& t, const Quais& quais, bool usaResumos = false);

  // The first sum that `parcelas` would take past the largest amount; kSomas when all stay within
  // it. A part that lowers a sum, or leaves it as it is, always fits.
  Soma Excede(const Parcelas& parcelas) const;
  Soma Excede(const ParcelasRegistro& parcelas) const;
  // Adds them; they fit (Excede answered kSomas, and ExcedeQuadros kQuadros for a record).
  void Acrescenta(const Parcelas& parcelas);
  void Acrescenta(const ParcelasRegistro& parcelas);

  // The same for the person's statement: the first box that `parcelas` would take past the
  // largest amount, with what the person's stored lines hold and the records taken so far brought
  // to the person (both asked only when the sums of all persons together leave room for doubt);
  // kQuadros when all stay within it. Nothing is kept per person before then: an import of
  // ordinary amounts keeps no more than the sums, however many persons it holds.
  Quadro ExcedeQuadros(uint32_t cpf, const ParcelasQuadros& parcelas);
  Quadro ExcedeQuadros(const ParcelasRegistro& parcelas) { return ExcedeQuadros(parcelas.cpf, parcelas.quadros); }
  void DefineLeituraQuadros(LeituraQuadros leitura);
  void DefineHistoricoQuadros(HistoricoQuadros historico);

  int64_t Total(Soma soma) const { return m_somas[soma]; }
  // Past the largest amount already (read so from a database pushed there from outside).
  bool Excedida(Soma soma) const { return m_excedidas[soma]; }

  // The sum as a sentence names it: "dos rendimentos tributáveis".
  static QString Nome(Soma soma);
  // The statement's box, the same way: "da linha 02 do quadro 3 do comprovante de rendimentos do
  // beneficiário".
  static QString Nome(Quadro quadro);
  // The engine's failure to add up numbers past its largest (SQLSTATE 22003).
  static bool Estouro(const bd::ErroBanco& erro);
  // What a beneficiary line's amounts, as they stand, add to each sum.
  static Parcelas DaLinha(const Linha& linha);
  // ... and what they bring to the statement's boxes.
  static ValoresComprovante ValoresDaLinha(const Linha& linha);
  // What amounts of a line of that regime add to the statement's boxes (RegraQuadro3), a partial
  // amount at its most.
  static Contados ContadosDoRegime(QStringView regime);
  static ParcelasQuadros Quadros(const Contados& contados, const ValoresComprovante& valores);
  static ParcelasQuadros Quadros(QStringView regime, const ValoresComprovante& valores) {
    return Quadros(ContadosDoRegime(regime), valores);
  }
  // The boxes a person's stored lines (of every source) add up to, each over the lines whose
  // code's regime, in the line's section, brings it their amount; a box past the largest amount
  // when the engine cannot add it up. `cpf`: the CPF's base as stored.
  static ParcelasQuadros LeQuadros(bd::Transacao& t, const QString& cpf, const Regime& regime);
  // The CPF's base (9 digits, or the whole number's first 9) as a number; 0 for anything else.
  static uint32_t NumeroCpf(QStringView cpf);

 private:
  class Pessoas;

  void AcrescentaPessoa(uint32_t cpf, const ParcelasQuadros& parcelas);

  std::array<int64_t, kSomas> m_somas{};
  std::array<bool, kSomas> m_excedidas{};

  // How far what the stored lines bring to any person's box could go, by the stored sums; what the
  // records taken brought to all persons' boxes together.
  ParcelasQuadros m_armazenadasQuadros{};
  ParcelasQuadros m_arquivoQuadros{};
  LeituraQuadros m_leituraQuadros;
  HistoricoQuadros m_historicoQuadros;
  // Each person's, once kept, and what a person met then for the first time starts with.
  std::unique_ptr<Pessoas> m_pessoas;
  ParcelasQuadros m_inicioPessoa{};
};
