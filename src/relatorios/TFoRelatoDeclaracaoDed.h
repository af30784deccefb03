#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "nucleo/valores/Valor.h"
#include "relatorios/TRelatorioDeclaracao.h"

class LeituraDeclaracaoCompleta;
namespace relatorio {
class Banda;
struct ItemBanda;
}  // namespace relatorio
class TColecaoAnexo;
class TMonetario;
class TMonetarioTotal;
class TSerieMensal;
class TTolvItem;

// "Declaração completa": the whole declaration, section by section: the declarant's lines with
// their series, each fund, club or process annex with its lines, the accumulated income of the
// declarant and of the courts, the beneficiaries abroad with their payments, the health-plan
// operators with their holders and dependants. In the preview it comes in batches of 500 pages
// numbered on; printed, all at once.
//
// Each section is read once, in order: the lines through their collection's list (child values in
// the same row), the accumulated income, the payments abroad and the health plans each by one
// statement of LeituraDeclaracaoCompleta whose rows the walk merges by key; nothing is read per
// line.
class TFoRelatoDeclaracaoDed : public TRelatorioDeclaracao {
 public:
  static constexpr int kLote = 500;

  explicit TFoRelatoDeclaracaoDed(TColecaoTolv& indice);
  ~TFoRelatoDeclaracaoDed() override;

  void Monta() override;
  bool SemDados() override;

  // The relation between paying source and beneficiary abroad (code 900 when it is no number).
  static QString TextoRelacao(const QString& codigo);

 protected:
  void Reinicia() override;

 private:
  // What the record the report stands on prints.
  enum class Registro { Inicio, Linha, Anexo, Rra, Remessa, Operadora, Titular };
  enum class Secao { Nenhuma, Anexo, Rra, Remessa, Operadora };
  // One row of a series block: its caption and fourteen values (months, total, 13th).
  struct LinhaSerie {
    relatorio::ItemBanda* legenda = nullptr;
    std::array<relatorio::ItemBanda*, 14> valores{};
    // The amount each month's box holds the text of: most come back line after line (zeros
    // above all) and are not formatted again.
    std::array<std::optional<Valor>, 13> escritos{};
  };
  struct Bloco {
    relatorio::Banda* banda = nullptr;
    qreal topo = 0;        // where the rows start
    qreal posicao = 0;     // where the next row goes
    std::vector<relatorio::ItemBanda*> titulos;  // "Jan" ... "Dez", "Total"
    relatorio::ItemBanda* titulo13 = nullptr;
    std::vector<LinhaSerie> linhas;
  };

  void MontaCabecalhoSecao();
  void MontaLinha();
  void MontaRra();
  void MontaRemessa();
  void MontaPlanoSaude();
  Bloco& CriaBloco(relatorio::Banda& banda, qreal topo, const QStringList& legendas);

  bool ProximoRegistro();
  bool ProximoAnexo();
  bool ProximoRra();
  bool ProximaRemessa();
  bool ProximoPlano();

  LeituraDeclaracaoCompleta& Fontes();

  void LimpaSeries();
  void PreencheSerie(Bloco& bloco, int linha, bool com13, const TSerieMensal& serie);
  void PreencheSerie(Bloco& bloco, int linha, bool com13, const TMonetarioTotal& total,
                     const std::array<const TMonetario*, 13>& meses);
  void PreencheLinha(TTolvItem& linha);
  void PreencheSubJudice(TTolvItem& linha);
  void FechaBlocos();

  // The lines being walked: the declarant's, then the current annex's.
  TColecaoTolvItem* m_linhasAtuais = nullptr;
  TTolvItem* m_linhaAtual = nullptr;
  std::unique_ptr<TTolvItem> m_linhaAnexo;
  TColecaoAnexo* m_anexos = nullptr;

  Registro m_registro = Registro::Inicio;
  Secao m_secao = Secao::Nenhuma;
  bool m_faseDeclarante = true;
  bool m_anexosAbertos = false;
  bool m_anexoEmCurso = false;
  bool m_fimAnexos = false;
  // The heading of the section under the page heading.
  QString m_tituloSecao;
  QStringList m_identificacao;  // number title, name title, number, name lines
  bool m_com13 = false;
  bool m_subJudice = false;
  bool m_isentos = false;
  bool m_compensacao = false;
  bool m_lucrosVisiveis = false;

  Bloco* m_tributaveis = nullptr;
  Bloco* m_compensacaoBloco = nullptr;
  Bloco* m_subJudiceBloco = nullptr;
  Bloco* m_isentosBloco = nullptr;
  std::vector<std::unique_ptr<Bloco>> m_blocos;
  // Items filled per line.
  relatorio::ItemBanda* m_codigo = nullptr;
  relatorio::ItemBanda* m_tituloNumero = nullptr;
  relatorio::ItemBanda* m_tituloNome = nullptr;
  relatorio::ItemBanda* m_numero = nullptr;
  relatorio::ItemBanda* m_nome = nullptr;
  // The names the bands print, fitted last while the report is built.
  struct Nome {
    relatorio::Banda* banda;
    relatorio::ItemBanda* item;
    std::function<QFont()> fonte = {};
  };
  std::vector<Nome> m_nomes;
  relatorio::ItemBanda* m_tituloLaudo = nullptr;
  relatorio::ItemBanda* m_laudo = nullptr;
  std::array<relatorio::ItemBanda*, 4> m_lucros{};  // titles and amounts of profits and holder
  std::array<relatorio::ItemBanda*, 3> m_outros{};  // "Outros", description, amount
  relatorio::Banda* m_bandaLucros = nullptr;

  std::unique_ptr<LeituraDeclaracaoCompleta> m_fontes;

  // Accumulated income.
  bool m_fimRra = false;
  QString m_tipoRra, m_chaveProcesso, m_beneficiarioAnterior;
  bool m_imprimeProcesso = false, m_imprimeBeneficiario = false;
  struct MesRra {
    std::array<Valor, 7> valores{};
    bool imprime = false;
  };
  std::array<MesRra, 12> m_mesesRra{};
  std::array<Valor, 7> m_totalRra{};
  QStringList m_processoRra;      // titles and values of the process block
  QStringList m_beneficiarioRra;  // number, name
  QString m_naturezaRra;

  // Payments abroad: beneficiaries and payments, both by TREM_ID.
  bool m_fimRemessas = false;
  int m_remessaAtual = 0;
  int m_remessasImpressas = 0;
  QStringList m_remessa;  // the beneficiary's texts
  QStringList m_pagamento;

  // Health plans: holders (with their operator) and dependants, in the operators' order.
  bool m_fimPlanos = false;
  int m_operadoraAtual = 0;
  int m_titularAtual = 0;
  QStringList m_titular;
  QStringList m_dependente;
};
