#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "relatorios/LeituraListaBeneficiarios.h"
#include "relatorios/TRelatorioDeclaracao.h"


// "Lista de beneficiários": every beneficiary line of the declaration with its yearly amounts,
// section by section (the declarant's own lines, each fund or club, each judicial process), then
// the beneficiaries of income received cumulatively, then the payees abroad, and the number of
// beneficiaries listed. The rows come streamed from LeituraListaBeneficiarios, the lines with
// their judicial and exempt rows in one read: no query per line.
class TFoRelatoListBenef2010 : public TRelatorioDeclaracao {
 public:
  explicit TFoRelatoListBenef2010(TColecaoTolv& indice);
  ~TFoRelatoListBenef2010() override;

  void Monta() override;

  // The statement of the lines, as the report reads them (after Monta).
  QString SqlLinhas() const;
  // The number of beneficiaries the last preparation listed.
  int64_t Quantidade() const { return m_quantidade; }

  // The amount rows of a beneficiary line.
  enum LinhaValor {
    kTributaveis, kPrevOficial, kPrevPrivada, kDependentes, kPensao, kRetido, kMolestia,
    kAnoAtual, kAnosAnteriores,
    kEsRendimentos, kEsPrevOficial, kEsPrevPrivada, kEsDependentes, kEsPensao, kEsIrrf, kEsDeposito,
    kRip65, kBolsa, kDiarias, kPdv, kAbono, kLucros, kTitular, kCopa, kOutros,
    kLinhasValor
  };
  // Which rows a line shows: the source's kind (1 person, 2 company), the section (-1 the
  // declarant's, 0 a fund, 1 to 3 a kind of process), the beneficiary's kind, whether the code
  // admits exempt income.
  static uint32_t LinhasVisiveis(int tipoFonte, int secao, int tipoBeneficiario, bool codigoComIsentos);

 protected:
  void Reinicia() override;

 private:
  // The heading of the part being listed (BandaFundo, the RRA title, the abroad title with its
  // column titles); returns where it ends.
  qreal MontaSecao(relatorio::Banda& banda);
  using Lista = LeituraListaBeneficiarios;
  void MontaLinha(relatorio::Banda& banda, const Lista::Linha& linha);
  void MontaRra(relatorio::Banda& banda, const Lista::Rra& rra);
  void MontaExterior(relatorio::Banda& banda, const Lista::Exterior& exterior);

  std::unique_ptr<LeituraListaBeneficiarios> m_leitura;
  bool m_tituloExterior = false, m_tituloSemNota = false;
  QString m_secao, m_fundo;
  // The heading of the part being listed, on every page of it: a fund's or process's, a kind of
  // accumulated income's, the payees abroad's; none over the declarant's own lines.
  struct Secao {
    enum class Parte { Declarante, Anexo, Rra, Exterior };
    Parte parte = Parte::Declarante;
    int secao = -1;  // an annex: 0 a fund or club, 1 to 3 a kind of process
    QString tipoFundo, numeroFundo, nomeFundo, tipoAdvogado, niAdvogado, nomeAdvogado;
    QString tipoRra;
  };
  Secao m_cabecalho;
  QString m_tipoRra, m_processoRra, m_advogadoRra;
  bool m_notaPagina = false;
  int64_t m_quantidade = 0;
};
