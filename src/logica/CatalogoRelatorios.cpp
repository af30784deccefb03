#include "logica/CatalogoRelatorios.h"

#include <map>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void recusa(const std::string& motivo) {
  throw std::invalid_argument("catálogo de relatórios: " + motivo);
}

LinhaCatalogo comLista(int tipo, Acao acao, const QString& legenda, const QString& titulo, const QString& nome,
                       IdRelatorio relatorio, int visualizar, int imprimir, int ajuda, const QString& chaveIni,
                       const QString& valorIni) {
  LinhaCatalogo l;
  l.tipo = tipo;
  l.acao = acao;
  l.legenda = legenda;
  l.titulo = titulo;
  l.nome = nome;
  l.relatorio = relatorio;
  l.codigoVisualizar = visualizar;
  l.codigoImprimir = imprimir;
  // The declaration list shows only when no declaration is open.
  l.janela = l.estado = Quando::SemDeclaracaoAberta;
  l.pagina = 2;
  l.pergunta = Pergunta::Declaracao;
  l.ajuda = ajuda;
  if (!chaveIni.isEmpty()) {
    l.secaoIni = QStringLiteral("Relatorio");
    l.chaveIni = chaveIni;
    l.valorIni = valorIni;
  }
  return l;
}

}  // namespace

std::vector<LinhaCatalogo> CatalogoRelatorios::LinhasDoPrograma() {
  const QString relatorio = QStringLiteral("Relatorio");
  const QString comprovante = QStringLiteral("Comprovante de rendimento");
  const QString totais = QStringLiteral("Totais por código");
  const QString menuComprovante = QStringLiteral("&Comprovante de rendimento");
  const QString menuTotais = QStringLiteral("&Totais por código");
  std::vector<LinhaCatalogo> linhas;

  linhas.push_back(comLista(1, Acao::actImpDecComp, QStringLiteral("&Declaração completa"),
                            QStringLiteral("Declaração completa"),
                            QStringLiteral("Declaração completa"), IdRelatorio::DeclaracaoCompleta, 10, 11, 12600,
                            QStringLiteral("Base"), QStringLiteral("Declaracao")));
  linhas.back().apostrofoViraBranco = false;
  {
    LinhaCatalogo l;
    l.tipo = 2;
    l.acao = Acao::actImpRecibo;
    l.legenda = QStringLiteral("&Recibo de entrega");
    l.titulo = l.nome = QStringLiteral("Recibo de entrega");
    l.relatorio = IdRelatorio::Recibos;
    l.codigoVisualizar = l.codigoImprimir = 12;
    l.janela = l.estado = Quando::Sempre;
    l.pagina = 6;
    l.pergunta = Pergunta::Recibos;
    l.ajuda = 105;
    l.secaoIni = relatorio;
    l.chaveIni = QStringLiteral("Base");
    l.valorIni = QStringLiteral("Recibo");
    l.apostrofoViraBranco = true;
    linhas.push_back(l);
  }
  {
    LinhaCatalogo l;
    l.tipo = 3;
    l.acao = Acao::actImpCompRendTodos;
    l.legenda = QStringLiteral("&Todos os comprovantes");
    l.submenu = menuComprovante;
    l.titulo = l.nome = comprovante;
    l.relatorio = IdRelatorio::Comprovantes;
    l.codigoVisualizar = 14;
    l.codigoImprimir = 15;
    // No window, but its first state runs while no declaration is open.
    l.estado = Quando::SemDeclaracaoAberta;
    l.secaoIni = QStringLiteral("Comprovante");
    l.chaveIni = QStringLiteral("Beneficiarios");
    l.valorIni = QStringLiteral("Todos");
    l.exigeDados = true;
    l.apostrofoViraBranco = false;
    linhas.push_back(l);
  }
  {
    LinhaCatalogo l;
    l.tipo = 4;
    l.acao = Acao::actImpCompRendUmBenef;
    l.legenda = QStringLiteral("&Comprovante de um beneficiário");
    l.submenu = menuComprovante;
    l.nome = comprovante;  // its caption has no suffix
    l.relatorio = IdRelatorio::Comprovantes;
    l.codigoVisualizar = 18;
    l.codigoImprimir = 19;
    l.janela = l.estado = Quando::Sempre;
    l.pagina = 4;
    l.pergunta = Pergunta::Beneficiario;
    l.secaoIni = QStringLiteral("Comprovante");
    l.chaveIni = QStringLiteral("Beneficiarios");
    l.valorIni = QStringLiteral("Um");
    l.exigeDados = true;
    l.apostrofoViraBranco = false;
    linhas.push_back(l);
  }
  linhas.push_back(comLista(5, Acao::actImpListaBenef, QStringLiteral("&Lista de beneficiários"),
                            QStringLiteral("Lista de beneficiários"),
                            QStringLiteral("Lista de beneficiários"), IdRelatorio::ListaBeneficiarios, 5, 6, 12650,
                            QStringLiteral("Tipo"), QStringLiteral("ListaBeneficiario")));
  linhas.back().exigeDados = true;
  linhas.back().apostrofoViraBranco = false;
  linhas.push_back(comLista(6, Acao::actImpTotCodAnalitico, QStringLiteral("&Analítico"),
                            QStringLiteral("Totais por código - Analítico"), totais,
                            IdRelatorio::TotaisPorCodigo, 3, 4, 12655, QStringLiteral("Detalhamento"),
                            QStringLiteral("Analitico")));
  linhas.back().analitico = true;
  linhas.back().submenu = menuTotais;
  linhas.back().apostrofoViraBranco = false;
  linhas.push_back(comLista(7, Acao::actImpTotCodSintetico, QStringLiteral("&Sintético"),
                            QStringLiteral("Totais por código - Sintético"), totais,
                            IdRelatorio::TotaisPorCodigo, 1, 2, 12660, QStringLiteral("Detalhamento"),
                            QStringLiteral("Sintetico")));
  linhas.back().submenu = menuTotais;
  linhas.back().apostrofoViraBranco = false;
  linhas.push_back(comLista(8, Acao::actImpTotMensCod, QStringLiteral("&Mensal"), QStringLiteral("Total mensal por código"),
                            QStringLiteral("Total mensal por código"), IdRelatorio::TotalMensalPorCodigo, 20, 21, 12665,
                            QStringLiteral("Tipo"), QStringLiteral("TotalMensalCodigo")));
  linhas.back().exigeDados = true;
  linhas.back().submenu = menuTotais;
  linhas.back().apostrofoViraBranco = false;
  // The summary stands before the management report in the menu.
  linhas.push_back(comLista(10, Acao::actImpResumoDeclaracao, QStringLiteral("R&esumo da declaração"),
                            QStringLiteral("Resumo da declaração"), QStringLiteral("Resumo da declaração"),
                            IdRelatorio::ResumoDeclaracao, 22, 23, 12670, {}, {}));
  linhas.back().apostrofoViraBranco = true;
  {
    LinhaCatalogo l;
    l.tipo = 9;
    l.acao = Acao::actImpGerencial;
    l.legenda = QStringLiteral("&Gerencial");
    l.titulo = l.nome = QStringLiteral("Gerencial");
    l.relatorio = IdRelatorio::Gerencial;
    l.codigoVisualizar = 7;
    l.codigoImprimir = 8;
    l.secaoIni = relatorio;
    l.chaveIni = QStringLiteral("Tipo");
    l.valorIni = QStringLiteral("Gerencial");
    l.todasDeclaracoes = true;
    l.apostrofoViraBranco = false;
    linhas.push_back(l);
  }
  {
    // The verification window's report: no print kind answers it.
    LinhaCatalogo l;
    l.nome = QStringLiteral("Relatório de pendências");
    l.relatorio = IdRelatorio::Pendencias;
    l.codigoVisualizar = 16;
    l.codigoImprimir = 17;
    l.exigeVerificacao = true;
    l.apostrofoViraBranco = true;  // it prints no name
    linhas.push_back(l);
  }
  return linhas;
}

CatalogoRelatorios::CatalogoRelatorios(std::vector<LinhaCatalogo> linhas, int tipos) : m_linhas(std::move(linhas)) {
  std::map<int, int> porTipo;
  std::map<int, const LinhaCatalogo*> porCodigo;
  for (const LinhaCatalogo& l : m_linhas) {
    if (l.tipo < 0 || l.tipo > tipos) recusa("tipo de impressão " + std::to_string(l.tipo) + " fora da lista");
    if (l.tipo > 0) ++porTipo[l.tipo];
    if (l.tipo > 0 && (!l.acao || l.legenda.isEmpty()))
      recusa("o tipo de impressão " + std::to_string(l.tipo) + " não tem entrada no menu de impressão");
    if (!l.apostrofoViraBranco)
      recusa("o código " + std::to_string(l.codigoVisualizar) + " não decide os apóstrofos dos nomes impressos");
    if (int(l.relatorio) < 0 || int(l.relatorio) >= kRelatorios)
      recusa("o código " + std::to_string(l.codigoVisualizar) + " não tem relatório");
    for (int codigo : {l.codigoVisualizar, l.codigoImprimir}) {
      if (codigo <= 0) recusa("o tipo de impressão " + std::to_string(l.tipo) + " não tem código de resposta");
      const auto [onde, novo] = porCodigo.emplace(codigo, &l);
      if (!novo && onde->second != &l) recusa("o código " + std::to_string(codigo) + " tem dois relatórios");
    }
  }
  for (int tipo = 1; tipo <= tipos; ++tipo) {
    const int n = porTipo.count(tipo) ? porTipo[tipo] : 0;
    if (n == 0) recusa("o tipo de impressão " + std::to_string(tipo) + " não tem relatório");
    if (n > 1) recusa("o tipo de impressão " + std::to_string(tipo) + " tem " + std::to_string(n) + " linhas");
  }
}

const CatalogoRelatorios& CatalogoRelatorios::doPrograma() {
  static const CatalogoRelatorios catalogo(LinhasDoPrograma());
  return catalogo;
}

const LinhaCatalogo* CatalogoRelatorios::PorTipo(int tipo) const {
  if (tipo <= 0) return nullptr;
  for (const LinhaCatalogo& l : m_linhas)
    if (l.tipo == tipo) return &l;
  return nullptr;
}

const LinhaCatalogo* CatalogoRelatorios::PorAcao(Acao acao) const {
  for (const LinhaCatalogo& l : m_linhas)
    if (l.acao == acao) return &l;
  return nullptr;
}

const LinhaCatalogo* CatalogoRelatorios::PorCodigo(int codigo) const {
  if (codigo <= 0) return nullptr;
  for (const LinhaCatalogo& l : m_linhas)
    if (l.codigoVisualizar == codigo || l.codigoImprimir == codigo) return &l;
  return nullptr;
}
