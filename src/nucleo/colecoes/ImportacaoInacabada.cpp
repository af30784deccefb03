#include "nucleo/colecoes/ImportacaoInacabada.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTrava.h"
#include "plataforma/sistema/CopiaTravada.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace ImportacaoInacabada {

namespace {

const QString kPrefixo = QStringLiteral("TOLV2014");
const QString kSufixoMarca = QStringLiteral(".FDB.importando");
const QString kSufixoCopia = QStringLiteral(".antes-da-importacao");
// What a copy is written under until it is whole.
const QString kParcial = QStringLiteral(".parcial");

// What a mark this user cannot open asks for: whether its import is alive cannot be known.
const QString kPecaPermissao = QStringLiteral(
    "Peça ao dono do arquivo ou a um administrador que permita a todos os usuários ler e gravar esse arquivo, "
    "quando nenhuma importação estiver em andamento");

// The records this process holds, each open with its lock for as long as its import runs.
std::map<QString, std::unique_ptr<ArquivoTrava>>& MarcasAbertas() {
  static std::map<QString, std::unique_ptr<ArquivoTrava>> marcas;
  return marcas;
}
std::map<QString, CopiaTravada>& CopiasAbertas() {
  static std::map<QString, CopiaTravada> copias;
  return copias;
}

// The names of the data folder that begin and end so, in any case, read from its descriptor and
// sorted; `arquivos`: no folder among them.
QStringList NomesDados(const QString& inicio, const QString& fim, bool arquivos) {
  const PastaSegura dados(Pastas::dados());
  QStringList nomes;
  for (const QString& nome : dados.Nomes()) {
    if (nome.size() <= inicio.size() + fim.size() || !nome.startsWith(inicio, Qt::CaseInsensitive) ||
        !nome.endsWith(fim, Qt::CaseInsensitive))
      continue;
    if (const std::optional<struct stat> estado = dados.Estado(nome); arquivos && (!estado || S_ISDIR(estado->st_mode)))
      continue;
    nomes << nome;
  }
  nomes.sort();
  return nomes;
}

std::function<void(const QString&)>& Aviso() {
  static std::function<void(const QString&)> aviso;
  return aviso;
}

QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// "na declaração de 11.444.777/0001-61, ano-calendário 2013,", from the database's name.
QString NaDeclaracao(const QString& banco) {
  const QString nome = QFileInfo(banco).fileName();
  const QString chave = nome.mid(kPrefixo.size(), nome.size() - kPrefixo.size() - 4);
  if (!nome.startsWith(kPrefixo, Qt::CaseInsensitive) || chave.size() < 15)
    return QStringLiteral("no banco de dados %1").arg(Nativo(banco));
  return QStringLiteral("na declaração de %1, ano-calendário %2,")
      .arg(TNiContribuinte::FormataNi(chave.left(chave.size() - 4)), chave.right(4));
}

// The header the index holds for the database `nome`, written into the database at `copia`, so
// that the copy put back agrees with the index whatever the import had committed of it. Nothing
// is written when the index does not list it.
bool AcertaCabecalho(const QString& copia, const QString& nome, QString& erro) {
  try {
    std::optional<LinhaTolvs> linha;
    {
      // A connection of its own: whatever the process holds open on the index stays as it is.
      bd::Conexao indice(TColecao::ArquivoIndice());
      indice.conecta();
      bd::Transacao leitura(indice, bd::OpcoesTransacao::somenteLeitura());
      bd::Consulta consulta(leitura, QStringLiteral("SELECT D.*, R.* FROM TOLVS D LEFT JOIN RESPONSAVEIS R ON D.RESP_PF = "
                                                    "R.NR_PF WHERE UPPER(TRIM(D.ARQUIVO)) = :ARQUIVO"));
      consulta.param(QStringLiteral("ARQUIVO"), nome.toUpper());
      consulta.abre();
      if (!consulta.eof()) linha = LinhaTolvs::Le(consulta, LinhaTolvs::kTolvsIndice);
      consulta.fecha();
      leitura.commit();
    }
    if (!linha) return true;
    bd::Conexao conexao(copia);
    conexao.conecta();
    {
      bd::Transacao escrita(conexao, bd::OpcoesTransacao::leituraEscrita());
      std::optional<LinhaTolvs> cabecalho = LinhaTolvs::LeDeclaracao(escrita);
      if (!cabecalho) cabecalho.emplace();
      // The columns both databases keep take the index's values as it stores them; the rest stay.
      for (int i = 0; i < LinhaTolvs::kColunas; ++i) {
        const auto coluna = LinhaTolvs::Coluna(i);
        if (LinhaTolvs::NasDuasBases(coluna)) cabecalho->Define(coluna, (*linha)[coluna]);
      }
      bd::Procedimento procedimento(escrita, LinhaTolvs::Procedimento(LinhaTolvs::Gravacao::Declaracao));
      cabecalho->Preenche(procedimento, LinhaTolvs::Gravacao::Declaracao);
      procedimento.executa();
      escrita.commit();
    }
    conexao.desconecta();
    return true;
  } catch (const bd::ErroBanco& e) {
    erro = e.mensagem();
  } catch (const TErro& e) {
    erro = e.Mensagem();
  } catch (const std::exception& e) {
    erro = QString::fromLocal8Bit(e.what());
  }
  return false;
}

}  // namespace

// A declaration the import creates.

QString CaminhoMarca(const QString& chaveBanco) { return Pastas::dados() + u'/' + kPrefixo + chaveBanco + kSufixoMarca; }

bool Marca(const QString& chaveBanco, QString& erro) {
  SoltaMarca(chaveBanco);
  const QString caminho = CaminhoMarca(chaveBanco);
  auto marca = std::make_unique<ArquivoTrava>(caminho);
  // The lock before the contents: a mark that a live import holds is its own. One this user may only
  // read is not rewritten, nor removed.
  switch (marca->Trava(true, true)) {
    case ArquivoTrava::Resultado::Travada: break;
    case ArquivoTrava::Resultado::Ocupada:
      erro = QStringLiteral("Outra importação da mesma declaração está em andamento (%1).").arg(caminho);
      return false;
    case ArquivoTrava::Resultado::Inacessivel:
      erro = QStringLiteral("Não foi possível abrir o arquivo %1, que marca uma importação desta declaração: %2. %3, "
                            "e tente novamente.")
                 .arg(caminho, marca->Motivo(), kPecaPermissao);
      return false;
    case ArquivoTrava::Resultado::Falhou:
      erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, marca->Motivo());
      return false;
    case ArquivoTrava::Resultado::Recusada:
      erro = QStringLiteral("Não foi possível usar o arquivo %1, que marca uma importação desta declaração: %2. %3")
                 .arg(caminho, marca->Motivo(), marca->Remedio());
      return false;
  }
  const int fd = marca->Descritor();
  const QByteArray texto = chaveBanco.toLatin1() + "\n";
  QString motivo;
  if (::ftruncate(fd, 0) != 0 || ::write(fd, texto.constData(), size_t(texto.size())) != texto.size())
    motivo = ErroSistema::Motivo(errno);
  else
    Durabilidade::SincronizaArquivo(caminho, &motivo);
  if (!motivo.isEmpty()) {
    erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo);
    marca.reset();
    PastaSegura::RemoveArquivo(caminho);
    return false;
  }
  MarcasAbertas()[chaveBanco] = std::move(marca);
  // The folder's own entry on the disk too: a mark that a power cut loses is no mark.
  if (!Durabilidade::SincronizaPasta(Pastas::dados(), &motivo))
    qWarning("Tolv 2014: a pasta %s não foi gravada no disco: %s", qUtf8Printable(Pastas::dados()), qUtf8Printable(motivo));
  return true;
}

bool Desmarca(const QString& chaveBanco, QString& erro) {
  const QString caminho = CaminhoMarca(chaveBanco);
  // Let go once gone: no recovery may find it in between, unlocked. Its removal is on the disk
  // before this answers.
  QString motivo;
  const bool removida = Durabilidade::RemoveMarca(caminho, &motivo);
  SoltaMarca(chaveBanco);
  if (!removida) {
    erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(caminho, motivo);
    return false;
  }
  return true;
}

void SoltaMarca(const QString& chaveBanco) { MarcasAbertas().erase(chaveBanco); }

bool Marcada(const QString& chaveBanco) {
  const QString caminho = CaminhoMarca(chaveBanco);
  // Only a plain file is a mark: what else stands under its name no import made.
  return !AberturaSegura::Confere(caminho).recusado && PastaSegura::ExisteArquivo(caminho);
}

bool EmUso(const QString& chaveBanco) {
  ArquivoTrava marca(CaminhoMarca(chaveBanco));
  const ArquivoTrava::Resultado r = marca.Trava(false);
  // One that cannot be opened may be held: it is taken as held.
  return r == ArquivoTrava::Resultado::Ocupada || r == ArquivoTrava::Resultado::Inacessivel;
}

QStringList Marcas() {
  QStringList chaves;
  // Whatever stands under a mark's name, so that what is no mark is told.
  for (const QString& nome : NomesDados(kPrefixo, kSufixoMarca, false)) {
    const QString chave = nome.mid(kPrefixo.size(), nome.size() - kPrefixo.size() - kSufixoMarca.size());
    // The declarant's eleven or fourteen digits and the year.
    const bool digitos = std::all_of(chave.begin(), chave.end(), [](QChar c) { return c.isDigit(); });
    if (digitos && (chave.size() == 15 || chave.size() == 18)) chaves << chave;
  }
  return chaves;
}

QString ExcluiDeclaracao(const QString& chaveBanco) {
  const QString ni = chaveBanco.left(chaveBanco.size() - 4);
  const QString ano = chaveBanco.right(4);
  QString falha;
  try {
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetTipo(ni.size() == 11 ? 1 : 2);
    tolv.GetContribuinte().SetNiComErro(ni);
    tolv.CarregaAnoCalendario(ano);
    TColecaoTolv declaracoes;
    // Its row from the index alone: the mark says its database holds nothing to keep, and a power
    // cut may have left it damaged.
    if (declaracoes.LeTolv(tolv)) declaracoes.Exclui(tolv);
    // Without the index it is not known whether a row still names the database: it stays.
    if (FalhasBanco::Indice()) return QStringLiteral("O índice de declarações não pôde ser lido.");
  } catch (const TErro& e) {
    falha = e.Mensagem();
  } catch (const EFalhaBanco& e) {
    falha = e.Mensagem();
  } catch (const std::exception& e) {
    falha = QString::fromUtf8(e.what());
  }
  if (!falha.isEmpty()) return falha;
  // A database without its index row goes too.
  const QString caminho = Pastas::dados() + u'/' + kPrefixo + chaveBanco + QStringLiteral(".FDB");
  try {
    if (bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
        conexao && conexao->arquivo().compare(caminho, Qt::CaseInsensitive) == 0) {
      conexao->desconecta();
      conexao->defineArquivo(QString());
    }
  } catch (const std::exception& e) {
    qWarning("Tolv 2014: %s", e.what());
  } catch (const EFalhaBanco& e) {
    qWarning("Tolv 2014: %s", qPrintable(e.Mensagem()));
  }
  if (PastaSegura::ExisteArquivo(caminho) && (bd::Conexao::arquivoEmUso(caminho) || !ArquivosDeclaracao::Exclui(caminho)))
    return QStringLiteral("Não foi possível excluir o arquivo %1.").arg(caminho);
  return {};
}

QString RecuperaMarca(const QString& chaveBanco, bool* ficou) {
  if (ficou) *ficou = false;
  const QString ni = TNiContribuinte::FormataNi(chaveBanco.left(chaveBanco.size() - 4));
  const QString ano = chaveBanco.right(4);
  // Held while its declaration goes: no import of it starts meanwhile.
  ArquivoTrava marca(CaminhoMarca(chaveBanco));
  switch (marca.Trava(false)) {
    case ArquivoTrava::Resultado::Travada: break;
    case ArquivoTrava::Resultado::Inacessivel:
      return QStringLiteral("A importação da declaração de %1, ano-calendário %2, pode não ter terminado, mas o arquivo "
                            "%3, que a marca, não pode ser aberto: %4. A declaração fica como está. %5: se a importação "
                            "não terminou, a declaração incompleta será excluída na próxima vez que o programa iniciar.")
          .arg(ni, ano, marca.Caminho(), marca.Motivo(), kPecaPermissao);
    // Planted under the mark's name (a link, a folder, ...): no import made it, and its declaration
    // is no business of it.
    case ArquivoTrava::Resultado::Recusada:
      return QStringLiteral("Com o nome da marca de uma importação da declaração de %2, ano-calendário %3, há o arquivo "
                            "%1, que nenhuma importação deixou: %4. Nada foi excluído. %5")
          .arg(marca.Caminho(), ni, ano, marca.Motivo(), marca.Remedio());
    // Its import runs (the declaration is being made, not left behind), or the mark went meanwhile.
    case ArquivoTrava::Resultado::Ocupada:
    case ArquivoTrava::Resultado::Falhou: return {};
  }
  QString falha = ExcluiDeclaracao(chaveBanco);
  // A mark that stays without its declaration only says so again at the next try.
  if (ficou) *ficou = !falha.isEmpty();
  if (falha.isEmpty()) Desmarca(chaveBanco, falha);
  if (!falha.isEmpty()) {
    qWarning("Tolv 2014: %s", qPrintable(falha));
    return QStringLiteral("A importação da declaração de %1, ano-calendário %2, não terminou e a declaração incompleta "
                          "não pôde ser excluída: %3")
        .arg(ni, ano, falha);
  }
  return QStringLiteral("A importação da declaração de %1, ano-calendário %2, não terminou. A declaração incompleta foi "
                        "excluída; importe o arquivo novamente.")
      .arg(ni, ano);
}

// A declaration that existed.

QString CaminhoCopia(const QString& banco) { return banco + kSufixoCopia; }

bool CopiaPendente(const QString& banco) {
  const QString copia = CaminhoCopia(banco);
  // Anything else under its name was planted there.
  return !AberturaSegura::Confere(copia).recusado && PastaSegura::ExisteArquivo(copia);
}

bool Guarda(const QString& banco, QString& erro) {
  SoltaCopia(banco);
  const QString copia = CaminhoCopia(banco);
  const QString parcial = copia + kParcial;
  if (bd::Conexao::arquivoEmUso(banco)) {
    erro = QStringLiteral("O banco de dados %1 está aberto e não pode ser copiado.").arg(Nativo(banco));
    return false;
  }
  if (const AberturaSegura::Abertura a = AberturaSegura::Confere(copia); a.recusado) {
    erro = QStringLiteral("Com o nome da cópia que uma importação faz antes de gravar há o arquivo %1, que nenhuma "
                          "importação deixou: %2")
               .arg(Nativo(copia), a.Texto());
    return false;
  }
  if (PastaSegura::ExisteArquivo(copia)) {
    erro = QStringLiteral("Uma importação anterior nesta declaração não terminou, e a cópia %1, feita antes dela, não "
                          "pôde voltar ao lugar do banco de dados.")
               .arg(Nativo(copia));
    return false;
  }
  CopiaTravada feita;
  switch (feita.Faz(banco, copia, parcial)) {
    case CopiaTravada::Resultado::Feita: CopiasAbertas()[banco] = std::move(feita); return true;
    case CopiaTravada::Resultado::Ocupada:
      erro = QStringLiteral("Outra importação da mesma declaração está em andamento (%1).").arg(Nativo(parcial));
      return false;
    case CopiaTravada::Resultado::Falhou: break;
  }
  const QString& motivo = feita.Motivo();
  switch (feita.FalhaEm()) {
    case CopiaTravada::Passo::Leitura:
      erro = QStringLiteral("Não foi possível ler o banco de dados %1: %2").arg(Nativo(banco), motivo);
      break;
    case CopiaTravada::Passo::Criacao:
      erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(Nativo(parcial), motivo);
      break;
    case CopiaTravada::Passo::Copia:
      erro = QStringLiteral("Não foi possível copiar o banco de dados %1 para %2: %3").arg(Nativo(banco), Nativo(parcial), motivo);
      break;
    case CopiaTravada::Passo::Nome:
      erro = QStringLiteral("Não foi possível gravar no disco a cópia %1: %2").arg(Nativo(copia), motivo);
      break;
    case CopiaTravada::Passo::Pasta:
      erro = QStringLiteral("Não foi possível gravar no disco a pasta %1: %2")
                 .arg(Nativo(QFileInfo(copia).absolutePath()), motivo);
      break;
  }
  return false;
}

bool Descarta(const QString& banco, QString& erro) {
  const QString copia = CaminhoCopia(banco);
  // Let go once gone: no start of the program may find it in between, unlocked.
  QString motivo;
  const bool removida = Durabilidade::RemoveMarca(copia, &motivo);
  SoltaCopia(banco);
  if (!removida) {
    erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(Nativo(copia), motivo);
    return false;
  }
  return true;
}

void SoltaCopia(const QString& banco) { CopiasAbertas().erase(banco); }

Resultado Repoe(const QString& banco) {
  const QString copia = CaminhoCopia(banco);
  const QString declaracao = NaDeclaracao(banco);
  if (CopiasAbertas().count(banco)) return {Reposicao::EmUso, {}};
  QString motivo;
  switch (CopiaTravada::Consulta(copia, &motivo)) {
    case CopiaTravada::Estado::Ausente: return {};
    // Not a copy this program made: a link, a folder or another name of a file is never put anywhere.
    case CopiaTravada::Estado::Recusada:
      qWarning("Tolv 2014: %s não é um arquivo comum e foi deixado como está", qPrintable(Nativo(copia)));
      return {};
    case CopiaTravada::Estado::Inacessivel:
      return {Reposicao::Falhou,
              QStringLiteral("A importação %1 pode não ter terminado, mas a cópia %2, feita antes dela, não pode ser "
                             "aberta: %3. Enquanto ela não voltar ao lugar do banco de dados, a declaração não pode ser "
                             "aberta nem alterada: peça ao dono do arquivo ou a um administrador que permita ler e "
                             "gravar esse arquivo, e abra a declaração ou inicie o programa novamente.")
                  .arg(declaracao, Nativo(copia), motivo)};
    case CopiaTravada::Estado::Ocupada: return {Reposicao::EmUso, {}};
    case CopiaTravada::Estado::Livre: break;
  }
  // No import makes another copy while this one is there; the engine holds a lock of its own on a
  // database it attaches.
  if (bd::Conexao::arquivoEmUso(banco) || bd::Conexao::arquivoEmUso(copia) ||
      CopiaTravada::Consulta(banco) == CopiaTravada::Estado::Ocupada)
    return {Reposicao::EmUso, {}};
  QString erro;
  if (!AcertaCabecalho(copia, QFileInfo(banco).fileName(), erro) || !Durabilidade::Substitui(copia, banco, &erro)) {
    return {Reposicao::Falhou,
            QStringLiteral("A importação %1 não terminou, e o banco de dados como era antes dela, guardado em %2, não "
                           "pôde voltar ao seu lugar: %3. Enquanto ele não voltar, a declaração não pode ser aberta nem "
                           "alterada: resolva o que o impediu e abra a declaração ou inicie o programa novamente, que "
                           "ele será recolocado.")
                .arg(declaracao, Nativo(copia), erro.endsWith(u'.') ? erro.chopped(1) : erro)};
  }
  return {Reposicao::Reposta,
          QStringLiteral("A importação %1 não terminou: as linhas que ela gravou foram desfeitas e a declaração voltou a "
                         "ter as que tinha antes. Importe o arquivo novamente.")
              .arg(declaracao)};
}

Resultado Desfaz(const QString& banco) {
  SoltaCopia(banco);
  return Repoe(banco);
}

bool Abandona(const QString& banco, QString& erro) {
  const QString copia = CaminhoCopia(banco);
  if (CopiasAbertas().count(banco)) {
    erro = QStringLiteral("A declaração do banco de dados %1 está sendo importada.").arg(Nativo(banco));
    return false;
  }
  switch (CopiaTravada::Consulta(copia)) {
    case CopiaTravada::Estado::Ausente: return true;
    case CopiaTravada::Estado::Ocupada:
      erro = QStringLiteral("A declaração do banco de dados %1 está sendo importada por outro processo do programa.")
                 .arg(Nativo(banco));
      return false;
    case CopiaTravada::Estado::Livre:
    case CopiaTravada::Estado::Inacessivel:
    case CopiaTravada::Estado::Recusada: break;
  }
  QString motivo;
  if (Durabilidade::RemoveMarca(copia, &motivo)) return true;
  erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(Nativo(copia), motivo);
  return false;
}

// Settling what an import that died left.

QString Recupera() {
  QStringList avisos;
  for (const QString& chave : Marcas())
    if (const QString aviso = RecuperaMarca(chave); !aviso.isEmpty()) avisos << aviso;
  const QString dados = Pastas::dados() + u'/';
  // Copies cut short: nothing to put back, and nobody's once no import holds them.
  for (const QString& nome : NomesDados(QString(), kSufixoCopia + kParcial, true))
    if (CopiaTravada::Consulta(dados + nome) == CopiaTravada::Estado::Livre) PastaSegura::RemoveArquivo(dados + nome);
  for (const QString& nome : NomesDados(QString(), kSufixoCopia, true)) {
    const Resultado r = Repoe(dados + nome.left(nome.size() - kSufixoCopia.size()));
    if (!r.mensagem.isEmpty()) avisos << r.mensagem;
  }
  return avisos.join(u'\n');
}

QString LiberaUso(const QString& banco) {
  const Resultado r = Repoe(banco);
  if (r.reposicao == Reposicao::Reposta) {
    if (Aviso())
      Aviso()(r.mensagem);
    else
      qWarning("Tolv 2014: %s", qPrintable(r.mensagem));
  }
  return r.reposicao == Reposicao::Falhou ? r.mensagem : QString();
}

void Instala(std::function<void(const QString&)> aviso) {
  Aviso() = std::move(aviso);
  TColecao::DefineAntesDeAnexar([](const QString& caminho) {
    if (const QString recusa = LiberaUso(caminho); !recusa.isEmpty()) throw bd::ErroBanco(recusa);
  });
}

}  // namespace ImportacaoInacabada
